#!/usr/bin/env python3
"""Writes the characters' animation clips as clip records under assets/resources/Animations/.

Each clip is a few poses of the primitive figures of assets/resources/Art (Rir.yaml, Deriz.yaml): the script
lists the poses, and the curves get smooth tangents (looping clips join up without a kink). Run it again after
changing a pose; its output is committed.

    python3 tools/make-clips.py
"""

import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Animations")


def fmt(x):
    s = f"{x:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def tangents(keys, loop, length):
    """Catmull-Rom slopes, flat at a turning point (so a curve never overshoots a held value: a scale held at 0 stays
    0, not below); flat at the ends of a once-clip, periodic for a loop whose last key repeats the first."""
    n = len(keys)
    out = []
    for i, (t, v) in enumerate(keys):
        if 0 < i < n - 1:
            (t0, v0), (t1, v1) = keys[i - 1], keys[i + 1]
        elif loop and n > 2:
            (t0, v0) = (keys[-2][0] - length, keys[-2][1])
            (t1, v1) = (keys[1][0] + length, keys[1][1])
        else:
            out.append(0.0)
            continue
        if (v - v0) * (v1 - v) <= 0:
            out.append(0.0)
            continue
        out.append((v1 - v0) / (t1 - t0) if t1 != t0 else 0.0)
    return out


def clip(name, length, wrap, curves, events=()):
    """curves: (path, property, [(time, value), ...]); a loop's keys should end with the value they start with."""
    loop = wrap in ("Loop", "PingPong")
    lines = [f"# {name}: made by tools/make-clips.py", "type: AnimationClip", f"length: {fmt(length)}",
             "frameRate: 30", f"wrapMode: {wrap}", "curves:" if curves else "curves: []"]
    for curve in curves:
        path, prop, keys = curve[:3]
        # A fourth entry names the component the property belongs to (the transform when there is none).
        kind = f"type: {curve[3]}, " if len(curve) > 3 else ""
        slopes = tangents(keys, wrap == "Loop", length)
        ks = ", ".join(
            f"{{time: {fmt(t)}, value: {fmt(v)}, inTangent: {fmt(s)}, outTangent: {fmt(s)}}}"
            for (t, v), s in zip(keys, slopes))
        lines.append(f"  - {{path: \"{path}\", {kind}property: {prop}, curve: {{keys: [{ks}]}}}}")
    if events:
        lines.append("events:")
        for t, fn in events:
            lines.append(f"  - {{time: {fmt(t)}, functionName: {fn}, messageOptions: DontRequireReceiver}}")
    return name, "\n".join(lines) + "\n"


def wave(length, base, amplitude, cycles=1, phase=0.0, steps=8):
    """A sine around `base`, sampled so that the last key equals the first."""
    return [(length * i / steps,
             base + amplitude * math.sin(2 * math.pi * (cycles * i / steps + phase))) for i in range(steps + 1)]


def bounce(length, base, height, steps=8):
    """|sin|: a hop per half period, for walk cycles."""
    return [(length * i / steps, base + height * abs(math.sin(2 * math.pi * i / steps))) for i in range(steps + 1)]


# --- Deriz: a furry ball with ears. The animated object is the model root; "Body" carries the ears. ---
BODY_Y, BODY_SX, BODY_SY = 0.55, 0.6, 0.55


def deriz_pose(length, y=BODY_Y, sx=BODY_SX, sy=BODY_SY, ears=0.0, tilt=0.0):
    """A held pose: position, squash and ear angle, as a two-key curve set."""
    return [("Body", "localPosition.y", [(0, y), (length, y)]),
            ("Body", "localScale.x", [(0, sx), (length, sx)]),
            ("Body", "localScale.z", [(0, sx), (length, sx)]),
            ("Body", "localScale.y", [(0, sy), (length, sy)]),
            ("Body", "localEulerAngles.x", [(0, tilt), (length, tilt)]),
            ("Body/EarLeft", "localEulerAngles.z", [(0, ears), (length, ears)]),
            ("Body/EarRight", "localEulerAngles.z", [(0, -ears), (length, -ears)])]


def deriz_clips():
    out = []
    # Standing on four legs: a slow breath and a hover.
    out.append(clip("Subobidle4legs", 1.6, "Loop", [
        ("Body", "localPosition.y", wave(1.6, BODY_Y + 0.03, 0.03)),
        ("Body", "localScale.y", wave(1.6, BODY_SY, 0.015, phase=0.25)),
        ("Body", "localScale.x", wave(1.6, BODY_SX, -0.01, phase=0.25)),
        ("Body", "localEulerAngles.x", [(0, 0), (1.6, 0)]),
        ("Body/EarLeft", "localEulerAngles.z", wave(1.6, 6, 4)),
        ("Body/EarRight", "localEulerAngles.z", wave(1.6, -6, -4))]))
    # Settling down for a nap, then breathing slowly with drooping ears.
    out.append(clip("DerizLongIdleStart", 0.8, "Once", [
        ("Body", "localPosition.y", [(0, BODY_Y), (0.5, 0.4), (0.8, 0.42)]),
        ("Body", "localScale.y", [(0, BODY_SY), (0.5, 0.45), (0.8, 0.47)]),
        ("Body", "localScale.x", [(0, BODY_SX), (0.5, 0.68), (0.8, 0.66)]),
        ("Body", "localScale.z", [(0, BODY_SX), (0.5, 0.68), (0.8, 0.66)]),
        ("Body/EarLeft", "localEulerAngles.z", [(0, 0), (0.8, 35)]),
        ("Body/EarRight", "localEulerAngles.z", [(0, 0), (0.8, -35)])]))
    out.append(clip("DerizLongIdle", 3.0, "Loop", [
        ("Body", "localPosition.y", wave(3.0, 0.42, 0.015)),
        ("Body", "localScale.y", wave(3.0, 0.47, 0.02)),
        ("Body", "localScale.x", wave(3.0, 0.66, -0.015)),
        ("Body", "localScale.z", wave(3.0, 0.66, -0.015)),
        ("Body/EarLeft", "localEulerAngles.z", wave(3.0, 35, 3)),
        ("Body/EarRight", "localEulerAngles.z", wave(3.0, -35, -3))]))
    # Out of Rir's head: a spin with a stretch; the controller sets the speed to fit the jump.
    out.append(clip("DerizSpawn", 1.0, "Once", [
        ("Body", "localEulerAngles.y", [(0, 0), (0.5, 180), (1.0, 360)]),
        ("Body", "localScale.y", [(0, 0.3), (0.3, 0.7), (0.8, 0.6), (1.0, BODY_SY)]),
        ("Body", "localScale.x", [(0, 0.3), (0.3, 0.5), (0.8, 0.55), (1.0, BODY_SX)]),
        ("Body", "localScale.z", [(0, 0.3), (0.3, 0.5), (0.8, 0.55), (1.0, BODY_SX)]),
        ("Body/EarLeft", "localEulerAngles.z", [(0, -20), (1.0, 0)]),
        ("Body/EarRight", "localEulerAngles.z", [(0, 20), (1.0, 0)])]))
    # Falling: stretched, ears blown up; the long fall flutters.
    out.append(clip("DerizFallLong", 0.4, "Loop", [
        ("Body", "localScale.y", wave(0.4, 0.7, 0.03, cycles=2)),
        ("Body", "localScale.x", wave(0.4, 0.5, -0.02, cycles=2)),
        ("Body", "localScale.z", wave(0.4, 0.5, -0.02, cycles=2)),
        ("Body", "localPosition.y", [(0, BODY_Y), (0.4, BODY_Y)]),
        ("Body/EarLeft", "localEulerAngles.z", wave(0.4, -25, 12, cycles=2)),
        ("Body/EarRight", "localEulerAngles.z", wave(0.4, 25, -12, cycles=2))]))
    out.append(clip("DerizFallShort", 0.3, "Once", [
        ("Body", "localScale.y", [(0, BODY_SY), (0.3, 0.64)]),
        ("Body", "localScale.x", [(0, BODY_SX), (0.3, 0.54)]),
        ("Body", "localScale.z", [(0, BODY_SX), (0.3, 0.54)]),
        ("Body/EarLeft", "localEulerAngles.z", [(0, 0), (0.3, -15)]),
        ("Body/EarRight", "localEulerAngles.z", [(0, 0), (0.3, 15)])]))
    # Landing: a squash that springs back, deeper after a long fall.
    for name, depth, length in (("DerizLandLong", 0.32, 0.5), ("DerizLandShort", 0.44, 0.3)):
        out.append(clip(name, length, "Once", [
            ("Body", "localScale.y", [(0, 0.62), (length * 0.3, depth), (length * 0.7, 0.6), (length, BODY_SY)]),
            ("Body", "localScale.x", [(0, 0.55), (length * 0.3, 0.76), (length * 0.7, 0.58), (length, BODY_SX)]),
            ("Body", "localScale.z", [(0, 0.55), (length * 0.3, 0.76), (length * 0.7, 0.58), (length, BODY_SX)]),
            ("Body", "localPosition.y", [(0, BODY_Y), (length * 0.3, 0.42), (length, BODY_Y)]),
            ("Body/EarLeft", "localEulerAngles.z", [(0, -10), (length * 0.3, 25), (length, 0)]),
            ("Body/EarRight", "localEulerAngles.z", [(0, 10), (length * 0.3, -25), (length, 0)])]))
    # Trotting on four legs: two hops per cycle with a rocking tilt.
    out.append(clip("Subobwalk4legs", 0.5, "Loop", [
        ("Body", "localPosition.y", bounce(0.5, BODY_Y, 0.08)),
        ("Body", "localEulerAngles.x", wave(0.5, 0, 6, cycles=2, phase=0.125)),
        ("Body", "localScale.y", bounce(0.5, 0.52, 0.04)),
        ("Body/EarLeft", "localEulerAngles.z", wave(0.5, 8, 8)),
        ("Body/EarRight", "localEulerAngles.z", wave(0.5, -8, 8))]))
    # Back into Rir's head: a stretch and a shrink to nothing.
    out.append(clip("SubobjumpIntoFace", 0.7, "Once", [
        ("Body", "localScale.y", [(0, BODY_SY), (0.2, 0.75), (0.7, 0.02)]),
        ("Body", "localScale.x", [(0, BODY_SX), (0.2, 0.45), (0.7, 0.02)]),
        ("Body", "localScale.z", [(0, BODY_SX), (0.2, 0.45), (0.7, 0.02)]),
        ("Body", "localEulerAngles.y", [(0, 0), (0.7, -360)])]))
    # Putting something down: a bow on its own layer over whatever the body does.
    out.append(clip("Subobdropping", 0.45, "Once", [
        ("Body", "localEulerAngles.x", [(0, 0), (0.2, 28), (0.45, 0)])]))
    # Carrying on two legs: upright and taller; the carried thing rides on the carry point.
    for what in ("Fish", "Apple"):
        out.append(clip(f"Subobidle2legs{what}", 1.6, "Loop", [
            ("Body", "localPosition.y", wave(1.6, 0.62, 0.025)),
            ("Body", "localScale.y", wave(1.6, 0.64, 0.015, phase=0.25)),
            ("Body", "localScale.x", [(0, 0.54), (1.6, 0.54)]),
            ("Body", "localScale.z", [(0, 0.54), (1.6, 0.54)]),
            ("Body", "localEulerAngles.x", [(0, -6), (1.6, -6)]),
            ("Body/EarLeft", "localEulerAngles.z", wave(1.6, 4, 3)),
            ("Body/EarRight", "localEulerAngles.z", wave(1.6, -4, -3))]))
        out.append(clip(f"Subobwalk2legs{what}", 0.6, "Loop", [
            ("Body", "localPosition.y", bounce(0.6, 0.62, 0.05)),
            ("Body", "localEulerAngles.z", wave(0.6, 0, 7)),
            ("Body", "localEulerAngles.x", [(0, -6), (0.6, -6)]),
            ("Body", "localScale.y", [(0, 0.64), (0.6, 0.64)]),
            ("Body", "localScale.x", [(0, 0.54), (0.6, 0.54)]),
            ("Body", "localScale.z", [(0, 0.54), (0.6, 0.54)]),
            ("Body/EarLeft", "localEulerAngles.z", wave(0.6, 6, 6)),
            ("Body/EarRight", "localEulerAngles.z", wave(0.6, -6, 6))]))
    return out


# --- Rir: a sleepwalker in pyjamas, arms stretched out in front. Everything moves under "Figure". ---
ARM_REST = 8.0  # degrees below straight ahead


def rir_limbs(length, arm_x=ARM_REST, arm_z=0.0, leg=0.0):
    return [("Figure/ArmLeft", "localEulerAngles.x", [(0, arm_x), (length, arm_x)]),
            ("Figure/ArmRight", "localEulerAngles.x", [(0, arm_x), (length, arm_x)]),
            ("Figure/ArmLeft", "localEulerAngles.z", [(0, arm_z), (length, arm_z)]),
            ("Figure/ArmRight", "localEulerAngles.z", [(0, -arm_z), (length, -arm_z)]),
            ("Figure/LegLeft", "localEulerAngles.x", [(0, leg), (length, leg)]),
            ("Figure/LegRight", "localEulerAngles.x", [(0, -leg), (length, -leg)])]


def rir_figure(length, y=0.0, x=0.0, tilt_x=0.0, tilt_z=0.0, sy=1.0):
    return [("Figure", "localPosition.y", [(0, y), (length, y)]),
            ("Figure", "localPosition.x", [(0, x), (length, x)]),
            ("Figure", "localEulerAngles.x", [(0, tilt_x), (length, tilt_x)]),
            ("Figure", "localEulerAngles.z", [(0, tilt_z), (length, tilt_z)]),
            ("Figure", "localScale.y", [(0, sy), (length, sy)])]


def replace(curves, override):
    """Curves with those of `override` put in place of the ones on the same path and property."""
    keyed = {(p, q): k for p, q, k in override}
    out = [(p, q, keyed.pop((p, q), k)) for p, q, k in curves]
    return out + [(p, q, k) for (p, q), k in keyed.items()]


def rir_clips():
    out = []
    # Asleep on his feet: breathing, the head nodding, the arms swaying a little.
    out.append(clip("RirIdle", 2.4, "Loop", replace(rir_figure(2.4) + rir_limbs(2.4), [
        ("Figure", "localScale.y", wave(2.4, 1.0, 0.015)),
        ("Figure/Head", "localEulerAngles.x", wave(2.4, 10, 4, phase=0.1)),
        ("Figure/ArmLeft", "localEulerAngles.x", wave(2.4, ARM_REST, 4)),
        ("Figure/ArmRight", "localEulerAngles.x", wave(2.4, ARM_REST, 4, phase=0.2))])))
    # The sleepwalk: stiff legs swinging, a gentle sway, the arms held out.
    out.append(clip("RirWalk", 0.8, "Loop", replace(rir_figure(0.8) + rir_limbs(0.8), [
        ("Figure", "localPosition.y", bounce(0.8, 0.0, 0.035)),
        ("Figure", "localEulerAngles.z", wave(0.8, 0, 3)),
        ("Figure/LegLeft", "localEulerAngles.x", wave(0.8, 0, 24)),
        ("Figure/LegRight", "localEulerAngles.x", wave(0.8, 0, -24)),
        ("Figure/ArmLeft", "localEulerAngles.x", wave(0.8, ARM_REST, 3)),
        ("Figure/ArmRight", "localEulerAngles.x", wave(0.8, ARM_REST, -3)),
        ("Figure/Head", "localEulerAngles.x", wave(0.8, 8, 2, cycles=2))]),
        events=[(0.0, "PlayStepSound"), (0.4, "PlayStepSound")]))
    # Deep asleep in bed: five slow breaths, the head rolling a little on the pillow and a hand twitching once.
    # Made quick on purpose: `LengthenSleepAnimation` stretches a pass to 12.5 s, one breath in 2.5 s.
    out.append(clip("Sleepy", 2.5, "Loop", replace(rir_figure(2.5) + rir_limbs(2.5), [
        ("Figure", "localScale.y", wave(2.5, 1.0, 0.03, cycles=5, steps=20)),
        ("Figure/Head", "localEulerAngles.z", wave(2.5, 0, 6, cycles=1, steps=10)),
        ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (1.6, ARM_REST), (1.7, ARM_REST - 12),
                                                   (1.85, ARM_REST), (2.5, ARM_REST)])])))
    # Bumping into something: a start backwards, the arms flung up, then back to the sleeping pose.
    out.append(clip("RirColliding", 0.6, "Once", replace(rir_figure(0.6) + rir_limbs(0.6), [
        ("Figure", "localEulerAngles.x", [(0, 0), (0.12, -12), (0.6, 0)]),
        ("Figure/ArmLeft", "localEulerAngles.x", [(0, ARM_REST), (0.12, -40), (0.6, ARM_REST)]),
        ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (0.12, -40), (0.6, ARM_REST)]),
        ("Figure/Head", "localEulerAngles.x", [(0, 8), (0.12, -15), (0.6, 8)])])))
    # Woken by a fall: arms and legs flail; the repeat keeps flailing until he lands.
    flail = [("Figure/ArmLeft", "localEulerAngles.x", wave(0.6, -90, 50, cycles=2)),
             ("Figure/ArmRight", "localEulerAngles.x", wave(0.6, -90, -50, cycles=2)),
             ("Figure/ArmLeft", "localEulerAngles.z", wave(0.6, -30, 15, cycles=2)),
             ("Figure/ArmRight", "localEulerAngles.z", wave(0.6, 30, 15, cycles=2)),
             ("Figure/LegLeft", "localEulerAngles.x", wave(0.6, 0, 35, cycles=2)),
             ("Figure/LegRight", "localEulerAngles.x", wave(0.6, 0, -35, cycles=2)),
             ("Figure/Head", "localEulerAngles.x", [(0, -20), (0.6, -20)])]
    out.append(clip("RirWakeUpFallRepeat", 0.6, "Loop", replace(rir_figure(0.6) + rir_limbs(0.6), flail)))
    out.append(clip("RirWakeUpFall", 1.2, "Once", replace(rir_figure(1.2) + rir_limbs(1.2), [
        ("Figure", "localPosition.y", [(0, 0), (0.25, 0.25), (1.2, 0)]),
        ("Figure/Head", "localEulerAngles.x", [(0, 8), (0.2, -25), (1.2, -20)]),
        ("Figure/ArmLeft", "localEulerAngles.x", [(0, ARM_REST), (0.2, -150), (0.5, -60), (0.8, -140), (1.2, -90)]),
        ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (0.2, -150), (0.5, -130), (0.8, -50), (1.2, -90)]),
        ("Figure/LegLeft", "localEulerAngles.x", [(0, 0), (0.4, 30), (0.8, -20), (1.2, 0)]),
        ("Figure/LegRight", "localEulerAngles.x", [(0, 0), (0.4, -30), (0.8, 20), (1.2, 0)])])))
    # Woken by a dog: a jump of fright, the arms up high, then standing there awake.
    out.append(clip("RirWakeUpDog", 1.5, "Once", replace(rir_figure(1.5) + rir_limbs(1.5), [
        ("Figure", "localPosition.y", [(0, 0), (0.15, 0.45), (0.4, 0), (1.5, 0)]),
        ("Figure", "localScale.y", [(0, 1), (0.1, 0.85), (0.2, 1.1), (0.45, 0.92), (0.7, 1), (1.5, 1)]),
        ("Figure/ArmLeft", "localEulerAngles.x", [(0, ARM_REST), (0.15, -160), (0.8, -150), (1.5, 70)]),
        ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (0.15, -160), (0.8, -150), (1.5, 70)]),
        ("Figure/Head", "localEulerAngles.x", [(0, 8), (0.15, -25), (1.5, -5)])])))
    # Into bed: a step on toward it, a turn, and a fall backwards onto the mattress, his head to the pillow.
    out.append(clip("RirFallOnBed", 1.2, "ClampForever", replace(rir_figure(1.2) + rir_limbs(1.2), [
        ("Figure", "localPosition.z", [(0, 0), (0.5, 0.6), (1.2, 0.6)]),
        ("Figure", "localEulerAngles.y", [(0, 0), (0.2, 0), (0.65, 180), (1.2, 180)]),
        ("Figure", "localEulerAngles.x", [(0, 0), (0.55, 0), (0.75, -20), (1.2, -90)]),
        ("Figure", "localPosition.y", [(0, 0), (0.55, 0.05), (0.85, 0.35), (1.2, 0.45)]),
        ("Figure/ArmLeft", "localEulerAngles.x", [(0, ARM_REST), (1.2, 85)]),
        ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (1.2, 85)]),
        ("Figure/Head", "localEulerAngles.x", [(0, 8), (1.2, 0)])])))
    # Trains: stopping at the rails with a shock toward the side the train comes from, then hit and thrown.
    for side, sign in (("Left", 1), ("Right", -1)):
        out.append(clip(f"RirTrainStop{side}", 0.6, "ClampForever", replace(rir_figure(0.6) + rir_limbs(0.6), [
            ("Figure", "localEulerAngles.z", [(0, 0), (0.2, -8 * sign), (0.6, -5 * sign)]),
            ("Figure/ArmLeft", "localEulerAngles.x", [(0, ARM_REST), (0.2, -30), (0.6, -20)]),
            ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (0.2, -30), (0.6, -20)]),
            ("Figure/ArmLeft", "localEulerAngles.z", [(0, 0), (0.2, -40), (0.6, -35)]),
            ("Figure/ArmRight", "localEulerAngles.z", [(0, 0), (0.2, 40), (0.6, 35)]),
            ("Figure/Head", "localEulerAngles.y", [(0, 0), (0.2, -70 * sign), (0.6, -70 * sign)])])))
        out.append(clip(f"RirTrainHit{side}", 0.8, "ClampForever", replace(rir_figure(0.8) + rir_limbs(0.8), [
            ("Figure", "localPosition.x", [(0, 0), (0.3, 1.2 * sign), (0.8, 2.0 * sign)]),
            ("Figure", "localPosition.y", [(0, 0), (0.3, 0.8), (0.8, 0.1)]),
            ("Figure", "localEulerAngles.z", [(0, 0), (0.4, 80 * sign), (0.8, 90 * sign)]),
            ("Figure/ArmLeft", "localEulerAngles.x", [(0, ARM_REST), (0.3, -120), (0.8, -60)]),
            ("Figure/ArmRight", "localEulerAngles.x", [(0, ARM_REST), (0.3, -100), (0.8, -40)])])))
    # Back at the spawn marker: a fall from above with dangling limbs, and the landing squash.
    out.append(clip("RirRespawnFall", 0.5, "Loop", replace(rir_figure(0.5) + rir_limbs(0.5), [
        ("Figure/ArmLeft", "localEulerAngles.x", wave(0.5, -140, 10)),
        ("Figure/ArmRight", "localEulerAngles.x", wave(0.5, -140, -10)),
        ("Figure/LegLeft", "localEulerAngles.x", wave(0.5, 10, 10)),
        ("Figure/LegRight", "localEulerAngles.x", wave(0.5, -10, 10))])))
    for name, depth, length in (("RirRespawnLand", 0.78, 0.6), ("RirLand", 0.86, 0.4)):
        out.append(clip(name, length, "Once", replace(rir_figure(length) + rir_limbs(length), [
            ("Figure", "localScale.y", [(0, 1.0), (length * 0.25, depth), (length * 0.6, 1.04), (length, 1.0)]),
            ("Figure/ArmLeft", "localEulerAngles.x", [(0, -60), (length * 0.25, 30), (length, ARM_REST)]),
            ("Figure/ArmRight", "localEulerAngles.x", [(0, -60), (length * 0.25, 30), (length, ARM_REST)])])))
    return out


def credits_rir_clips():
    # The credits scene's Rir plays the same respawn clips under the names that scene asks for.
    out = []
    for name, text in rir_clips():
        if name in ("RirRespawnFall", "RirRespawnLand"):
            out.append((name + "01", text.replace(f"# {name}:", f"# {name}01:")))
    return out


def bed_clips():
    # The mattress gives under Rir and springs back.
    # Its springs sound as it gives (`PlaybedSound`).
    return [clip("BedDeforming", 0.8, "Once", [
        ("Quilt", "localScale.y", [(0, 0.14), (0.2, 0.08), (0.45, 0.16), (0.8, 0.14)]),
        ("Pillow", "localScale.y", [(0, 0.16), (0.25, 0.1), (0.5, 0.18), (0.8, 0.16)])],
        events=[(0.05, "PlayBedSound")])]


def door_clips():
    # The exit door's leaf swings open on its hinge; the door's handler plays every clip at a tenth of its speed.
    return [clip("DoorOpen", 0.15, "ClampForever", [
        ("", "localEulerAngles.y", [(0, 0), (0.03, -8), (0.15, -105)])])]


def film_clips():
    # The splash film: Deriz spins down out of the dark and lands; then the studio's name grows in.
    return [
        clip("SplashStar", 2.0, "ClampForever", [
            ("", "localPosition.y", [(0, 2.6), (0.45, 1.0), (0.8, 0.0), (0.95, 0.0), (2.0, 0.0)]),
            ("", "localEulerAngles.y", [(0, -540), (0.8, 0), (2.0, 0)]),
            ("", "localScale.y", [(0, 1.15), (0.8, 1.1), (0.9, 0.72), (1.05, 1.06), (1.2, 1.0), (2.0, 1.0)]),
            ("", "localScale.x", [(0, 0.9), (0.8, 0.92), (0.9, 1.18), (1.05, 0.97), (1.2, 1.0), (2.0, 1.0)]),
            ("", "localScale.z", [(0, 0.9), (0.8, 0.92), (0.9, 1.18), (1.05, 0.97), (1.2, 1.0), (2.0, 1.0)])]),
        clip("SplashTitle", 2.0, "ClampForever", [
            ("", "localScale.x", [(0, 0), (0.85, 0), (1.25, 1.08), (1.45, 1.0), (2.0, 1.0)]),
            ("", "localScale.y", [(0, 0), (0.85, 0), (1.25, 1.08), (1.45, 1.0), (2.0, 1.0)]),
            ("", "localScale.z", [(0, 1), (2.0, 1)])]),
    ]


def dog_clips():
    # The dog of assets/resources/Hazards/Dog.yaml; the animated object is "Dog-animated", legs in diagonal pairs.
    legs = lambda length, swing: [(f"Leg{side}", "localEulerAngles.x", wave(length, 0, swing, phase=phase))
                                  for side, phase in (("FrontLeft", 0.25), ("BackRight", 0.25),
                                                      ("FrontRight", 0.75), ("BackLeft", 0.75))]
    return [
        # Standing: a slow tail wag and a sniffing nod.
        clip("DogIdle", 2.0, "Loop", [
            ("Tail", "localEulerAngles.y", wave(2.0, 0, 20, cycles=2)),
            ("Head", "localEulerAngles.x", wave(2.0, 4, 4, phase=0.75)),
            ("Body", "localScale.y", wave(2.0, 0.307, 0.007))]),
        # Trotting: the body bobs with each step, the tail wags.
        clip("DogWalk", 0.5, "Loop", legs(0.5, 25) + [
            ("Body", "localPosition.y", bounce(0.5, 0.32, 0.03)),
            ("Tail", "localEulerAngles.y", wave(0.5, 0, 30))]),
        # Barking: the head thrown up and the jaw snapping with each bark, a growling bark between.
        clip("DogBark", 0.6, "Loop", [
            ("Head", "localEulerAngles.x", [(0, 0), (0.1, -22), (0.3, 0), (0.4, -15), (0.6, 0)]),
            ("Head/Jaw", "localEulerAngles.x", [(0, 0), (0.1, 25), (0.2, 0), (0.4, 18), (0.5, 0), (0.6, 0)]),
            ("Tail", "localEulerAngles.y", wave(0.6, 0, 8))],
            events=[(0.1, "PlayBarkSound"), (0.4, "PlayGurrBarkSound")]),
        # Off the floor: it tumbles and drops away.
        clip("DogFall", 1.5, "ClampForever", [
            ("", "localPosition.y", [(0, 0), (1.5, -12)]),
            ("", "localEulerAngles.z", [(0, 0), (1.5, 200)])]),
    ]


def clock_clips():
    # The alarm clock of assets/resources/Hazards/WheelClock.yaml: a drum on one wheel, the hammer between its bells.
    return [
        # Waiting: it ticks, rocking a little.
        clip("Start", 1.0, "Loop", [("Drum", "localEulerAngles.z", wave(1.0, 0, 2))]),
        # Rolling: the drum wobbles and hops on its wheel.
        clip("Run", 1.0, "Loop", [
            ("Drum", "localEulerAngles.z", wave(1.0, 0, 6)),
            ("Drum", "localPosition.y", bounce(1.0, 0.55, 0.03))]),
        # Ringing: the hammer beats between the bells and the whole clock shakes.
        clip("AlarmLoop", 0.3, "Loop", [
            ("Drum/Hammer", "localEulerAngles.x", wave(0.3, 0, 35, cycles=2)),
            ("Drum", "localEulerAngles.z", wave(0.3, 0, 5, cycles=2)),
            ("Drum", "localPosition.y", bounce(0.3, 0.55, 0.05))]),
        # Off the floor: it tips over and drops away.
        clip("Fall", 1.5, "ClampForever", [
            ("", "localPosition.y", [(0, 0), (1.5, -12)]),
            ("", "localEulerAngles.x", [(0, 0), (1.5, -240)])]),
    ]


def whale_clips():
    # The whale train of assets/resources/Hazards/RailSystem.yaml, its nose along the model's +z.
    return [
        # Driving: the fluke beats, the fins paddle, the body rolls on.
        clip("WhaleDrive", 0.8, "Loop", [
            ("Tail", "localEulerAngles.x", wave(0.8, 0, 18)),
            ("Body", "localPosition.y", bounce(0.8, 0.9, 0.06)),
            ("Fin Left", "localEulerAngles.z", wave(0.8, 10, 20)),
            ("Fin Right", "localEulerAngles.z", wave(0.8, -10, 20, phase=0.5))]),
        # At rest: slow breathing, the tail hanging still.
        clip("WhaleIdle", 3.0, "Loop", [
            ("Body", "localScale.y", wave(3.0, 1.53, 0.03)),
            ("Tail", "localEulerAngles.x", wave(3.0, 0, 4))]),
    ]


def manhole_clips():
    # The manhole's mouth (assets/resources/Hazards/ManHole.yaml): its teeth close over the hole and open again.
    return [clip("ManholeChew", 0.8, "Once", [
        ("TeethNear", "localPosition.z", [(0, -0.38), (0.3, -0.1), (0.5, -0.12), (0.8, -0.38)]),
        ("TeethFar", "localPosition.z", [(0, 0.38), (0.3, 0.1), (0.5, 0.12), (0.8, 0.38)])])]


def scenery_clips():
    # The scenery of assets/resources/Scenery: birds, hats, chess pieces, mussels, shutters and the menu's eye.
    return [
        # A bird's wing beat: both wings up and down, the body bobbing with them.
        clip("BirdFlap", 0.4, "Loop", [
            ("Wing Left", "localEulerAngles.z", wave(0.4, 10, 40)),
            ("Wing Right", "localEulerAngles.z", wave(0.4, -10, 40, phase=0.5)),
            ("Body", "localPosition.y", wave(0.4, 0, 0.04, phase=0.25))]),
        # A hat drifting along: it rocks and its brim flutters.
        clip("HatDrift", 1.6, "Loop", [
            ("Hat", "localEulerAngles.z", wave(1.6, 0, 12)),
            ("Hat", "localEulerAngles.x", wave(1.6, 0, 8, phase=0.25)),
            ("Hat/Brim", "localScale.y", wave(1.6, 0.04, 0.015, cycles=2))]),
        # A chess piece's take-off: it crouches, hops up and leans forward into its flight.
        clip("Takeoff", 0.6, "ClampForever", [
            ("Piece", "localScale.y", [(0, 1), (0.15, 0.8), (0.3, 1.1), (0.6, 1)]),
            ("Piece", "localPosition.y", [(0, 0), (0.15, 0), (0.4, 0.4), (0.6, 0.5)]),
            ("Piece", "localEulerAngles.x", [(0, 0), (0.3, 0), (0.6, 20)])]),
        # Mussels: the top valve opens a little, wide, or snaps; each snap clicks.
        clip("Anim01", 2.0, "Once", [("Top", "localEulerAngles.x", [(0, -2), (0.6, -25), (1.4, -25), (2.0, -2)])],
             events=[(1.95, "PlayRandomSound")]),
        clip("Anim02", 1.2, "Once", [("Top", "localEulerAngles.x", [(0, -2), (0.3, -14), (0.5, -2), (0.8, -14), (1.2, -2)])],
             events=[(0.5, "PlayRandomSound"), (1.15, "PlayRandomSound")]),
        clip("Anim03", 2.4, "Once", [("Top", "localEulerAngles.x", [(0, -2), (1.8, -35), (2.4, -2)])],
             events=[(2.35, "PlayRandomSound")]),
        clip("OpenMussel", 1.0, "ClampForever", [("Top", "localEulerAngles.x", [(0, -2), (1.0, -40)])]),
        clip("ClosedMussel", 0.5, "ClampForever", [("Top", "localEulerAngles.x", [(0, -40), (0.5, -2)])],
             events=[(0.45, "PlayRandomSound")]),
        # Shutters swing open on their hinges and shut again.
        clip("ShutterOpen", 0.8, "ClampForever", [
            ("Hinge Left", "localEulerAngles.y", [(0, 0), (0.8, -110)]),
            ("Hinge Right", "localEulerAngles.y", [(0, 0), (0.8, 110)])]),
        clip("ShutterClose", 0.8, "ClampForever", [
            ("Hinge Left", "localEulerAngles.y", [(0, -110), (0.8, 0)]),
            ("Hinge Right", "localEulerAngles.y", [(0, 110), (0.8, 0)])]),
        # Behind the window a curtain sways in the night air.
        clip("CurtainSway", 3.0, "Loop", [("Curtain", "localEulerAngles.z", wave(3.0, 0, 3))]),
        # The menu's eye: its lids part, or close, and the eye says when it is done.
        clip("OpenEyeSphere", 1.2, "ClampForever", [
            ("Lid Top", "localEulerAngles.x", [(0, 0), (1.2, -70)]),
            ("Lid Bottom", "localEulerAngles.x", [(0, 0), (1.2, 50)])], events=[(1.2, "OpenEnded")]),
        clip("CloseEyeSphere", 0.8, "ClampForever", [
            ("Lid Top", "localEulerAngles.x", [(0, -70), (0.8, 0)]),
            ("Lid Bottom", "localEulerAngles.x", [(0, 50), (0.8, 0)])], events=[(0.8, "ClosingEnded")]),
        # The dream dust starts its shape emitter as it comes in (the clip moves nothing).
        clip("DreamDustStart", 0.1, "Once", [], events=[(0, "Play")]),
    ]


def movie_clips():
    # The two movie cutscenes. A new world: Deriz hops from stone to stone toward it. Morning: the day comes up,
    # Rir sits up in bed and stretches.
    hop = [(4.0 * i / 32, 0.9 * abs(math.sin(math.pi * i / 4))) for i in range(33)]
    return [
        clip("FilmHop", 4.0, "ClampForever", [
            ("", "localPosition.x", [(0, 0), (4.0, 8)]),
            ("", "localPosition.y", hop)]),
        clip("FilmDawnLight", 4.0, "ClampForever", [
            ("", "intensity", [(0, 0.05), (2.5, 1.2), (4.0, 1.5)], "Light")]),
        clip("FilmWake", 4.0, "ClampForever", [
            ("Figure", "localEulerAngles.x", [(0, -90), (1.6, -90), (2.4, -30), (4.0, -25)]),
            ("Figure/ArmLeft", "localEulerAngles.x", [(0, 85), (2.4, 85), (3.0, -150), (3.6, -160), (4.0, -60)]),
            ("Figure/ArmRight", "localEulerAngles.x", [(0, 85), (2.4, 85), (3.0, -150), (3.6, -160), (4.0, -60)]),
            ("Figure/Head", "localEulerAngles.x", [(0, 0), (2.4, 0), (3.2, -20), (4.0, 5)])]),
    ]


def main():
    for folder, clips in (("Deriz", deriz_clips()), ("Rir", rir_clips() + credits_rir_clips()), ("Bed", bed_clips()), ("Door", door_clips()), ("Film", film_clips() + movie_clips()),
                          ("Dog", dog_clips()), ("Clock", clock_clips()), ("Whale", whale_clips()),
                          ("Manhole", manhole_clips()), ("Scenery", scenery_clips())):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        for name, text in clips:
            with open(os.path.join(ROOT, folder, name + ".yaml"), "w") as f:
                f.write(text)
    print("clips written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
