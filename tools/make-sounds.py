#!/usr/bin/env python3
"""Synthesises the game's stand-in sounds into assets/resources/Audio/ (loaded by the resource path "Audio/<Name>").

Every sound is made here from sine waves, noise and simple filters: mono, 22050 Hz, encoded as Ogg Vorbis with
oggenc and checked with sox (not silent, not clipped). The same input always gives the same files.

    tools/make-sounds.py            # all sounds
    tools/make-sounds.py Bell Click1  # only these
Needs python3, oggenc (vorbis-tools) and sox; tools/setup.sh installs them.
"""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Audio")


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dest, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dest from `at` seconds; with wrap the tail goes round to the start (seamless loops)."""
    start = int(at * RATE)
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain
    return dest


def glide(f0, f1, seconds, shape=1.0):
    """Per-sample frequency moving from f0 to f1 (exponentially, so it sounds even)."""
    n = int(seconds * RATE)
    return [f0 * (f1 / f0) ** ((i / max(1, n - 1)) ** shape) for i in range(n)]


def osc(freqs, partials=((1, 1.0),), phase=0.0):
    """An oscillator following a frequency list, with harmonic partials (ratio, weight)."""
    out = []
    ph = phase
    for f in freqs:
        ph += f / RATE
        out.append(sum(w * math.sin(TAU * ph * r) for r, w in partials))
    return out


def tone(freq, seconds, partials=((1, 1.0),)):
    return osc([freq] * int(seconds * RATE), partials)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def env(samples, attack=0.005, decay=None, release=0.02, hold=None):
    """Attack, then either an exponential decay (time constant `decay`) or a hold, and a release at the end."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i, v in enumerate(samples):
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-max(0, i - a) / (decay * RATE))
        if i > n - r:
            g *= max(0.0, (n - i) / r)
        out.append(v * g)
    return out


def shape(samples, points):
    """Multiplies by a piecewise-linear envelope over [(time fraction, gain), ...]."""
    n = len(samples)
    out = []
    k = 0
    for i, v in enumerate(samples):
        x = i / max(1, n - 1)
        while k < len(points) - 2 and x > points[k + 1][0]:
            k += 1
        (x0, g0), (x1, g1) = points[k], points[k + 1]
        t = 0.0 if x1 == x0 else min(1.0, max(0.0, (x - x0) / (x1 - x0)))
        out.append(v * (g0 + (g1 - g0) * t))
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` may be a number or a per-sample list."""
    out = []
    y = 0.0
    for i, v in enumerate(samples):
        c = cutoff[min(i, len(cutoff) - 1)] if isinstance(cutoff, list) else cutoff
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [v - l for v, l in zip(samples, low)]


def bandpass(samples, centre, q=4.0):
    """A resonant band-pass (biquad); `centre` may be a per-sample list."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        f = centre[min(i, len(centre) - 1)] if isinstance(centre, list) else centre
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        b0, a0, a1, a2 = alpha, 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def scale(samples, gain):
    return [v * gain for v in samples]


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def bell(freq, seconds, decay=0.6, bright=1.0):
    """A struck bell: inharmonic partials, the high ones dying first."""
    partials = [(0.5, 0.25, 1.6), (1.0, 1.0, 1.0), (2.0, 0.5 * bright, 0.7), (2.76, 0.35 * bright, 0.45),
                (5.4, 0.15 * bright, 0.25), (8.9, 0.06 * bright, 0.12)]
    out = [0.0] * int(seconds * RATE)
    for ratio, weight, life in partials:
        f = freq * ratio
        if f > RATE / 2.2:
            continue
        mix_into(out, env(tone(f, seconds), 0.002, decay * life), gain=weight)
    return out


def knock(freq, seconds, decay, seed, modes=(1.0, 2.3, 4.1)):
    """A struck wooden or metal body: a few decaying modes excited by a click of noise."""
    out = [0.0] * int(seconds * RATE)
    for k, ratio in enumerate(modes):
        mix_into(out, env(tone(freq * ratio, seconds), 0.001, decay / (1 + k)), gain=1.0 / (1 + k))
    click = env(highpass(noise(0.01, seed), 2000), 0.0005, 0.003)
    return mix_into(out, click, gain=0.4)


def pluck(freq, seconds, decay=0.4, bright=0.5):
    """A music-box or soft guitar note."""
    return env(tone(freq, seconds, ((1, 1.0), (2, 0.35 * bright), (3, 0.12 * bright), (4, 0.05 * bright))),
               0.003, decay)


def whistle(f0, f1, seconds, vibrato=0.0, shape_power=1.0):
    freqs = glide(f0, f1, seconds, shape_power)
    if vibrato:
        freqs = [f * (1 + vibrato * math.sin(TAU * 6.0 * i / RATE)) for i, f in enumerate(freqs)]
    return osc(freqs, ((1, 1.0), (2, 0.15)))


# ---------------------------------------------------------------- the sounds

def step(seed, cutoff):
    thump = env(osc(glide(140, 70, 0.12)), 0.002, 0.03)
    scuff = env(lowpass(bandpass(noise(0.12, seed), cutoff, 1.2), 3000), 0.003, 0.025)
    return add(scale(thump, 0.8), scale(scuff, 1.6))


def snore(seconds, pitch, seed):
    """A rattling breath in through the nose, then a soft sigh out."""
    n = int(seconds * RATE)
    inhale_end = 0.5
    rumble = []
    ph = 0.0
    for i in range(n):
        t = i / n
        f = pitch * (1 + 0.1 * math.sin(TAU * t * 1.2))
        ph += f / RATE
        # A buzzing throat: a reedy tone that flutters with the soft palate.
        flutter = 0.55 + 0.45 * math.sin(TAU * 26 * i / RATE)
        rumble.append(sum(math.sin(TAU * ph * k) / k for k in range(1, 9)) * flutter)
    rumble = add(lowpass(bandpass(rumble, 450, 1.2), 1400), scale(lowpass(rumble, 300), 0.6))
    breath = lowpass(lowpass(bandpass(noise(seconds, seed), 700, 1.2), 1600), 1600)
    inhale = shape(rumble, [(0, 0), (0.15, 0.5), (inhale_end - 0.08, 1.0), (inhale_end, 0.0), (1, 0)])
    exhale = shape(breath, [(0, 0), (inhale_end, 0.0), (inhale_end + 0.15, 0.35), (0.85, 0.15), (1, 0)])
    return add(inhale, exhale)


def bark(seed, f0=520, f1=380, seconds=0.16):
    voice = osc(glide(f0, f1, seconds), ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15)))
    grit = noise(seconds, seed)
    raw = add(voice, scale(grit, 0.35))
    formed = add(bandpass(raw, 900, 2.0), scale(bandpass(raw, 2200, 3.0), 0.5))
    return shape(formed, [(0, 0), (0.08, 1), (0.5, 0.7), (1, 0)])


def growl(seconds, seed, pitch):
    n = int(seconds * RATE)
    voice = osc([pitch * (1 + 0.05 * math.sin(TAU * 3 * i / RATE)) for i in range(n)],
                ((1, 1.0), (2, 0.8), (3, 0.6), (4, 0.4), (5, 0.3)))
    rough = [v * (0.6 + 0.4 * math.sin(TAU * 23 * i / RATE)) for i, v in enumerate(voice)]
    raw = add(rough, scale(noise(seconds, seed), 0.3))
    return shape(bandpass(raw, 380, 1.5), [(0, 0), (0.2, 1), (0.8, 0.8), (1, 0)])


def whoosh(seconds, seed, f0, f1, q=1.5):
    return shape(bandpass(noise(seconds, seed), glide(f0, f1, seconds), q), [(0, 0), (0.4, 1), (1, 0)])


def chime_arpeggio(notes, gap, tail, decay=0.5):
    out = silence(gap * len(notes) + tail)
    for k, note in enumerate(notes):
        mix_into(out, bell(midi(note), tail, decay, 0.6), at=k * gap, gain=0.6)
    return out


def alarm_bell(seconds, freq=1250):
    out = silence(seconds)
    strike = bell(freq, 0.2, 0.08, 1.2)
    t = 0.0
    while t < seconds - 0.2:
        mix_into(out, strike, at=t, gain=0.7)
        t += 1 / 18
    return shape(out, [(0, 1), (0.85, 1), (1, 0)])


def creak(seconds, seed):
    rng = random.Random(seed)
    freqs = []
    f = 70.0
    for i in range(int(seconds * RATE)):
        if i % 200 == 0:
            f = min(110, max(45, f + rng.uniform(-6, 6)))
        freqs.append(f)
    # A stick-slip creak: a train of sharp pulses through the door's wooden resonances.
    pulses = [max(0.0, math.sin(TAU * p)) ** 12 for p in _phases(freqs)]
    body = add(bandpass(pulses, 850, 6.0), scale(bandpass(pulses, 1700, 8.0), 0.6))
    return shape(body, [(0, 0), (0.1, 1), (0.7, 0.8), (1, 0)])


def _phases(freqs):
    ph = 0.0
    out = []
    for f in freqs:
        ph += f / RATE
        out.append(ph)
    return out


def hum_loop(seconds, base, blades, seed):
    n = int(seconds * RATE)
    motor = tone(base, seconds, ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.1)))
    air = lowpass(noise(seconds, seed), 1200)
    chop = [0.7 + 0.3 * math.sin(TAU * blades * i / RATE) for i in range(n)]
    return add(scale(motor, 0.35), [a * c * 0.8 for a, c in zip(air, chop)])


def seamless(samples, fade_seconds=0.15):
    """Cross-fades a loop's end into its start so it joins without a click."""
    n = len(samples)
    fade = int(fade_seconds * RATE)
    head = samples[:fade]
    body = samples[fade:]
    for i in range(fade):
        t = i / fade
        body[n - 2 * fade + i] = body[n - 2 * fade + i] * (1 - t) + head[i] * t
    return body


# ---------------------------------------------------------------- music

def music_loop(bpm, chords, melody_scale, seed, pad_gain=0.22, bass_gain=0.35, lead_gain=0.4, lead_octave=0,
               beats_per_chord=4, lead_density=0.55, bell_lead=False):
    beat = 60.0 / bpm
    total = beat * beats_per_chord * len(chords)
    out = silence(total)
    rng = random.Random(seed)
    for k, chord in enumerate(chords):
        start = k * beat * beats_per_chord
        length = beat * beats_per_chord
        # A warm pad: each chord note as a soft, slightly detuned stack, swelling in and out.
        for note in chord:
            for detune in (0.997, 1.003):
                pad = tone(midi(note) * detune, length + 0.6, ((1, 1.0), (2, 0.3), (3, 0.12)))
                pad = shape(pad, [(0, 0), (0.3, 1), (0.75, 0.85), (1, 0)])
                mix_into(out, pad, at=start, gain=pad_gain / len(chord), wrap=True)
        root = min(chord) - 12
        for b in range(0, beats_per_chord, 2):
            mix_into(out, pluck(midi(root), beat * 2, 0.5, 0.3), at=start + b * beat, gain=bass_gain, wrap=True)
        # The tune: notes of the scale near the chord, on eighths, resting now and then.
        for e in range(beats_per_chord * 2):
            if rng.random() > lead_density and e % 4 != 0:
                continue
            pool = [n for n in melody_scale if any((n - c) % 12 == 0 for c in chord)] if e % 4 == 0 else melody_scale
            note = rng.choice(pool) + 12 * lead_octave
            voice = bell(midi(note), beat * 2, 0.35, 0.5) if bell_lead else pluck(midi(note), beat * 2, 0.35, 0.8)
            mix_into(out, voice, at=start + e * beat / 2, gain=lead_gain, wrap=True)
    return out


def bed_music():
    """The lullaby when the sleepwalker reaches his bed: a music box that slows and ends."""
    bpm = 84
    beat = 60 / bpm
    tune = [(76, 1), (79, 1), (84, 2), (83, 1), (79, 1), (76, 2), (74, 1), (77, 1), (81, 2), (79, 2), (72, 4)]
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62], [48, 55, 64]]
    total = sum(d for _, d in tune) * beat + 2.5
    out = silence(total)
    t = 0.0
    for note, d in tune:
        mix_into(out, bell(midi(note), 2.5, 0.5, 0.4), at=t, gain=0.45)
        t += d * beat
    span = (total - 2.5) / len(chords)
    for k, chord in enumerate(chords):
        for note in chord:
            pad = shape(tone(midi(note), span + 1.0, ((1, 1.0), (2, 0.25))), [(0, 0), (0.3, 1), (0.8, 0.7), (1, 0)])
            mix_into(out, pad, at=k * span, gain=0.09)
    return shape(out, [(0, 1), (0.85, 1), (1, 0)])


def sounds():
    """name -> (function making the samples, peak level)."""
    s = {}
    # The creature.
    s["Step1"] = (lambda: step(11, 700), 0.5)
    s["Step2"] = (lambda: step(12, 850), 0.5)
    s["Step3"] = (lambda: step(13, 600), 0.5)
    s["PickUpFruit"] = (lambda: env(osc(glide(420, 840, 0.14), ((1, 1), (2, 0.3))), 0.004, 0.08), 0.6)
    s["PlaceFruit"] = (lambda: add(env(osc(glide(760, 380, 0.14), ((1, 1), (2, 0.3))), 0.004, 0.07),
                                   scale(step(14, 500), 0.8)), 0.6)
    s["PickUpPlank"] = (lambda: add(knock(260, 0.3, 0.09, 15, (1.0, 2.6, 4.7)),
                                    mix_into(silence(0.3), knock(330, 0.25, 0.07, 16, (1.0, 2.6, 4.7)), 0.09)), 0.6)
    s["PlacePlank"] = (lambda: add(knock(180, 0.35, 0.1, 17, (1.0, 2.6, 4.7)), scale(step(18, 400), 0.7)), 0.65)
    s["Spawn"] = (lambda: add(env(whistle(300, 1200, 0.45, 0.02, 0.7), 0.02, None, 0.08),
                              env(osc(glide(200, 90, 0.06)), 0.001, 0.02)), 0.55)
    s["Despawn"] = (lambda: add(env(whistle(1200, 300, 0.5, 0.02, 1.3), 0.01, None, 0.1),
                                mix_into(silence(0.55), env(osc(glide(160, 70, 0.08)), 0.001, 0.03), 0.45)), 0.55)
    # The sleepwalker.
    s["SnoreCalm1"] = (lambda: snore(2.0, 72, 21), 0.55)
    s["SnoreCalm2"] = (lambda: snore(2.3, 64, 22), 0.55)
    s["SnoreStressed1"] = (lambda: snore(1.2, 96, 23), 0.6)
    s["SnoreStressed2"] = (lambda: snore(1.1, 110, 24), 0.6)
    s["Bump1"] = (lambda: add(env(osc(glide(190, 110, 0.3), ((1, 1), (2, 0.2))), 0.002, 0.08),
                              scale(env(lowpass(noise(0.3, 25), 900), 0.001, 0.02), 0.5)), 0.6)
    s["Bump2"] = (lambda: add(env(osc(glide(240, 140, 0.28), ((1, 1), (2, 0.2))), 0.002, 0.07),
                              scale(env(lowpass(noise(0.28, 26), 1100), 0.001, 0.02), 0.5)), 0.6)
    s["Mumble"] = (lambda: shape(add(bandpass(osc([140 * (1 + 0.1 * math.sin(TAU * 2.5 * i / RATE))
                                                      for i in range(int(1.2 * RATE))],
                                                     [(k, 1 / k) for k in range(1, 12)]), 650, 3),
                                     scale(bandpass(osc([140] * int(1.2 * RATE), [(k, 1 / k) for k in range(1, 12)]),
                                                    1150, 4), 0.5)),
                                 [(0, 0), (0.1, 1), (0.3, 0.3), (0.45, 1), (0.6, 0.2), (0.75, 0.9), (1, 0)]), 0.45)
    s["Wind"] = (lambda: whoosh(1.6, 27, 300, 1400, 1.2), 0.55)
    s["FallDown"] = (lambda: env(whistle(900, 180, 1.3, 0.03, 1.0), 0.05, None, 0.2), 0.5)
    s["RirIsBack"] = (lambda: chime_arpeggio([67, 71, 74, 79], 0.1, 0.9), 0.55)
    s["TrainHit"] = (lambda: add(env(osc(glide(120, 45, 0.6)), 0.001, 0.15),
                                 scale(env(lowpass(noise(0.6, 28), 2500), 0.001, 0.08), 0.8)), 0.7)
    # Dogs, alarm clocks and manholes.
    s["DogBark"] = (lambda: bark(31), 0.65)
    s["DogGurrBark"] = (lambda: add(growl(0.5, 32, 95), mix_into(silence(0.7), bark(33, 480, 340), 0.48)), 0.65)
    s["DogGrowl1"] = (lambda: growl(0.9, 34, 90), 0.55)
    s["DogGrowl2"] = (lambda: growl(1.1, 35, 80), 0.55)
    s["DogWakeUp"] = (lambda: add(bark(36, 560, 400), mix_into(silence(0.9), bark(37, 600, 420), 0.28),
                                  mix_into(silence(0.9), bark(38, 640, 430), 0.56)), 0.7)
    s["DogFall"] = (lambda: add(env(whistle(700, 250, 1.0, 0.04), 0.02, None, 0.2),
                                bark(39, 900, 700, 0.2)), 0.55)
    s["ClockTick"] = (lambda: add(env(bandpass(noise(1.0, 41), 2400, 10), 0.0005, 0.008),
                                  mix_into(silence(1.0), env(bandpass(noise(0.1, 42), 1800, 10), 0.0005, 0.008), 0.5),
                                  scale(hum_loop(1.0, 180, 8, 43), 0.04)), 0.5)
    s["ClockBump"] = (lambda: knock(523, 0.5, 0.15, 44, (1.0, 2.7, 5.2, 8.1)), 0.6)
    s["ClockFall"] = (lambda: add(env(whistle(1000, 300, 0.8, 0.02), 0.02, None, 0.1),
                                  mix_into(silence(1.3), knock(480, 0.5, 0.15, 45, (1.0, 2.7, 5.2, 8.1)), 0.8)), 0.6)
    s["ClockBroken"] = (lambda: add(*[mix_into(silence(1.0), knock(600 + 90 * k, 0.2, 0.03, 46 + k, (1.0, 2.9)), k * 0.125,
                                               0.5 + 0.1 * (k % 3)) for k in range(8)]), 0.45)
    s["WakeBell"] = (lambda: alarm_bell(1.6), 0.55)
    s["ManholeMouth"] = (lambda: add(env(osc(glide(220, 70, 0.5), ((1, 1), (2, 0.4))), 0.005, 0.15),
                                     scale(env(bandpass(noise(0.5, 47), 500, 1.5), 0.002, 0.06), 0.6)), 0.6)
    # Trains: the handler finds its sources by these clip names.
    s["trainBreaking"] = (lambda: shape(add(bandpass(noise(1.5, 51), 3200, 8),
                                            scale(osc([2600 * (1 + 0.01 * math.sin(TAU * 9 * i / RATE))
                                                       for i in range(int(1.5 * RATE))]), 0.25)),
                                        [(0, 0), (0.05, 1), (0.8, 0.8), (1, 0)]), 0.5)
    s["whaletrain"] = (lambda: seamless(add(
        scale(tone(55, 2.15, ((1, 1), (2, 0.4))), 0.3),
        [v * max(0.0, math.sin(TAU * 2 * i / RATE)) ** 4 for i, v in enumerate(lowpass(noise(2.15, 52), 700))])), 0.5)
    s["whalewhistle"] = (lambda: shape(add(tone(466, 1.2, ((1, 1), (2, 0.3))), tone(587, 1.2, ((1, 0.8), (2, 0.2))),
                                           scale(bandpass(noise(1.2, 53), 1500, 2), 0.5)),
                                       [(0, 0), (0.08, 1), (0.85, 0.9), (1, 0)]), 0.55)
    # Fans, trampolines, portals, keys and the door.
    s["FanBlow1"] = (lambda: whoosh(0.7, 54, 500, 1800), 0.55)
    s["FanBlow2"] = (lambda: whoosh(0.8, 55, 400, 1500), 0.55)
    s["FanHum"] = (lambda: seamless(hum_loop(2.15, 98, 12, 56)), 0.4)
    s["Trampoline"] = (lambda: env(osc([f * (1 + 0.06 * math.sin(TAU * 14 * i / RATE))
                                        for i, f in enumerate(glide(140, 420, 0.5, 0.5))], ((1, 1), (2, 0.2))),
                                   0.002, 0.2), 0.6)
    s["Portal"] = (lambda: shape(add(*[osc(glide(300 * k, 900 * k, 0.9), ((1, 1.0 / k),)) for k in (1, 1.5, 2.01)],
                                     scale(bandpass(noise(0.9, 57), glide(800, 3000, 0.9), 3), 0.4)),
                                 [(0, 0), (0.3, 1), (1, 0)]), 0.5)
    s["KeyPickUp"] = (lambda: chime_arpeggio([88, 91, 96], 0.07, 0.7, 0.35), 0.5)
    s["KeyFall"] = (lambda: add(env(whistle(2000, 1200, 0.3), 0.01, 0.1),
                                mix_into(silence(0.7), knock(1400, 0.4, 0.1, 58, (1.0, 2.4, 3.9)), 0.3)), 0.45)
    # The bed's springs as Rir falls onto it: a soft thump, then a short sagging creak.
    s["BedSprings"] = (lambda: add(scale(knock(110, 0.35, 0.09, 71), 0.7), mix_into(silence(0.8), creak(0.6, 72), 0.08, 0.5)),
                       0.5)
    s["DoorOpen"] = (lambda: add(creak(1.1, 59), mix_into(silence(1.4), knock(900, 0.3, 0.04, 60, (1.0, 1.9, 3.3)), 1.1)),
                     0.55)
    s["BedMusic"] = (bed_music, 0.55)
    # Scenery.
    s["BirdCall"] = (lambda: add(*[mix_into(silence(0.7), env(whistle(2600, 4100, 0.09, 0, 0.6), 0.005, 0.05),
                                            k * 0.16) for k in range(3)]), 0.45)
    s["MusselClick"] = (lambda: add(knock(1100, 0.18, 0.02, 61, (1.0, 2.2)),
                                    mix_into(silence(0.18), knock(1300, 0.1, 0.015, 62, (1.0, 2.2)), 0.07)), 0.5)
    s["ObjectLand"] = (lambda: add(step(63, 400), scale(knock(150, 0.3, 0.06, 64), 0.6)), 0.6)
    # The camera's moods.
    s["Suspense"] = (lambda: seamless(add(
        tone(55, 4.15, ((1, 1), (2, 0.5), (3, 0.2))),
        [v * (0.6 + 0.4 * math.sin(TAU * 0.5 * i / RATE)) for i, v in enumerate(tone(58.27, 4.15, ((1, 0.7), (2, 0.3))))],
        scale(lowpass(noise(4.15, 65), 300), 0.4))), 0.45)
    s["SuspenseStop"] = (lambda: add(env(whistle(330, 110, 1.0), 0.01, None, 0.3),
                                     scale(whoosh(1.0, 66, 1200, 200), 0.6)), 0.45)
    s["BackToReality"] = (lambda: add(shape(whoosh(1.6, 67, 200, 2500, 1.0), [(0, 0), (0.9, 1), (1, 0)]),
                                      mix_into(silence(2.4), chime_arpeggio([60, 64, 67, 72], 0.05, 0.9), 1.4)), 0.55)
    s["Bell"] = (lambda: bell(880, 2.2, 0.8), 0.55)
    s["EyeSlam"] = (lambda: add(env(osc(glide(90, 40, 0.8)), 0.001, 0.25),
                                scale(env(lowpass(noise(0.8, 68), 3000), 0.0005, 0.03), 0.9)), 0.75)
    # The menus.
    s["EyeOpen"] = (lambda: add(shape(whoosh(0.8, 69, 300, 1200, 1.0), [(0, 0), (0.7, 1), (1, 0)]),
                                scale(env(whistle(400, 800, 0.8), 0.3, None, 0.2), 0.3)), 0.45)
    s["EyeClose"] = (lambda: add(shape(whoosh(0.7, 70, 1200, 300, 1.0), [(0, 1), (1, 0)]),
                                 mix_into(silence(0.8), env(osc(glide(150, 80, 0.1)), 0.001, 0.03), 0.6)), 0.45)
    s["Click1"] = (lambda: env(tone(1200, 0.06, ((1, 1), (2, 0.2))), 0.001, 0.012), 0.4)
    s["Click2"] = (lambda: env(tone(1000, 0.06, ((1, 1), (2, 0.2))), 0.001, 0.012), 0.4)
    s["Click3"] = (lambda: env(tone(1450, 0.06, ((1, 1), (2, 0.2))), 0.001, 0.012), 0.4)
    # A tutorial bubble opening: two soft bell notes rising a fourth.
    s["TutorialChime"] = (lambda: lowpass(chime_arpeggio([76, 81], 0.11, 1.1, 0.35), 3500), 0.35)
    # Music: loops that join seamlessly (every note's tail runs round into the start).
    s["MenuMusic"] = (lambda: music_loop(76, [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62]] * 2,
                                         [69, 72, 74, 76, 79, 81], 71, bell_lead=True), 0.5)
    s["World1Music"] = (lambda: music_loop(92, [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]] * 2,
                                           [72, 74, 76, 79, 81, 84], 72), 0.5)
    s["World2Music"] = (lambda: music_loop(84, [[62, 65, 69], [58, 62, 65], [60, 64, 67], [57, 61, 64]] * 2,
                                           [74, 76, 77, 81, 84, 86], 73, lead_density=0.45), 0.5)
    s["DangerLayer"] = (lambda: music_loop(92, [[45, 48, 52], [46, 50, 53]] * 2, [69, 70, 72, 75], 74,
                                           pad_gain=0.3, lead_gain=0.2, beats_per_chord=4, lead_density=0.3), 0.4)
    return s


# ---------------------------------------------------------------- output

def normalise(samples, peak):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))


def check(path):
    """sox's statistics of the file: it must be audible and keep clear of full scale."""
    result = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True)
    stats = {}
    for line in result.stderr.splitlines():
        parts = line.rsplit(None, 1)
        if len(parts) == 2:
            stats[parts[0].strip()] = parts[1]
    peak = float(stats["Pk lev dB"])
    rms = float(stats["RMS lev dB"])
    if peak > -0.5 or rms < -40.0:
        raise SystemExit(f"{path}: peak {peak} dB, RMS {rms} dB: clipped or too quiet")
    return peak, rms


def main(names):
    table = sounds()
    unknown = [n for n in names if n not in table]
    if unknown:
        raise SystemExit("unknown sounds: " + ", ".join(unknown))
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for serial, (name, (make, peak)) in enumerate(sorted(table.items()), start=1):
            if names and name not in names:
                continue
            samples = normalise(make(), peak)
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            out = os.path.join(OUT, name + ".ogg")
            # A fixed stream serial number keeps the files the same from run to run.
            subprocess.run(["oggenc", "--quiet", "-q", "3", "--serial", str(serial), "-o", out, wav], check=True)
            p, r = check(out)
            print(f"{name:16s} {len(samples) / RATE:6.2f} s  peak {p:6.1f} dB  rms {r:6.1f} dB  "
                  f"{os.path.getsize(out) // 1024:4d} KiB")


if __name__ == "__main__":
    main(sys.argv[1:])
