#!/usr/bin/env python3
"""Writes the level scenes (assets/scenes/<name>.yaml) from the layouts under tools/levels/.

A layout is a small text file: a few "key: value" lines, a map of the board drawn in characters and object lines
for what needs more than a cell. docs/levels.md describes the format. The scenes it writes are committed and are
what the game loads; run it again after changing a layout:

    tools/make-levels.py            # every layout
    tools/make-levels.py "W1 01 - Basic intro"
    tools/make-levels.py --check    # fails when a committed scene differs from its layout
"""

import argparse
import csv
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYOUTS = os.path.join(ROOT, "tools", "levels")
SCENES = os.path.join(ROOT, "assets", "scenes")
RESOURCES = os.path.join(ROOT, "assets", "resources")

FACING = {"north": 0, "east": 90, "south": 180, "west": -90}
STEP = {"north": (0, 1), "east": (1, 0), "south": (0, -1), "west": (-1, 0)}

# Map characters: what stands on the cell. Every one but the void and the manhole has a floor under it.
FLOOR_CELLS = set(".#SCBDKmMh=n")
CELL_MEANING = {
    " ": "void", "_": "void", ".": "floor", "#": "block", "S": "Rir's spawn", "C": "Deriz's spawn",
    "B": "bed", "D": "exit door", "K": "key", "m": "movable box", "M": "movable box of the HARD world",
    "o": "manhole", "h": "start trigger", "=": "raised floor", "n": "movable box on a raised floor",
}
# Floor cells one unit up; a ramp, slope or stairs piece leads up onto them.
RAISED_CELLS = set("=n")
# Pieces that lead from a floor cell up onto the raised cell beyond it, by their layout line.
INCLINES = {"ramp": "Mechanisms/Ramp", "slope": "Mechanisms/Slope", "stairs": "Mechanisms/Stairs"}


# Tutorial pictures by what the bubble asks for: (touch picture, pad picture) under Textures/Tutorial/.
TUTORIAL_PICTURES = {"move": ("Tap", "Stick"), "take": ("Tap", "Button"), "look": ("Look", "Look")}
LOCALE = os.path.join(ROOT, "assets", "resources", "Locale.csv")
# Seconds Rir waits after Deriz has landed in a level whose landing shows a hint (else the player template's 2).
LAND_TUTORIAL_PAUSE = 6
# The fast-forward hint: the HUD looks its tutorial up by this name and keeps the camera's child "FastForward"
# by its button; the bubble follows a point on that child.
FAST_FORWARD_TUTORIAL = "Tutorial_FastForward"
FAST_FORWARD_HANDLE_ID = "fastForwardBubble"
# Where a bubble's tail points: over a bare cell just above the floor, over an object at its top (above the
# object's pivot), so the bubble sits on what it explains.
TUTORIAL_ANCHOR = {None: 0.05, "box": 0.45, "clock": 0.0, "dog": 0.45, "fan": 0.5, "plank": 0.0, "glove": 0.0,
                   "pillow": 0.0}


def TextIds():
    """The string ids of the game's text table (its first column)."""
    with open(LOCALE, encoding="utf-8", newline="") as f:
        return {row[0] for row in csv.reader(f) if row}


class LayoutError(Exception):
    pass


def fmt(v):
    if isinstance(v, float):
        if v == int(v):
            return str(int(v))
        return ("%.3f" % v).rstrip("0").rstrip(".")
    return str(v)


def vec(*values):
    return "[" + ", ".join(fmt(v) for v in values) + "]"


class Layout:
    def __init__(self, path):
        self.path = path
        self.values = {}
        self.rows = []
        self.objects = []
        self.comment = []
        self.Parse()

    def Fail(self, line_number, text):
        raise LayoutError("%s:%d: %s" % (os.path.basename(self.path), line_number, text))

    def Parse(self):
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        in_map = False
        for number, raw in enumerate(lines, 1):
            line = raw.rstrip()
            if in_map:
                if line.strip() == "end":
                    in_map = False
                    continue
                if not line.startswith("|"):
                    self.Fail(number, "a map row starts with '|' (or the map ends with 'end')")
                row = line[1:]
                if row.endswith("|"):
                    row = row[:-1]
                for c in row:
                    if c not in CELL_MEANING:
                        self.Fail(number, "unknown map character %r" % c)
                self.rows.append((number, row))
                continue
            stripped = line.strip()
            if not stripped:
                continue
            if stripped.startswith("#"):
                self.comment.append(stripped[1:].strip())
                continue
            if stripped == "map":
                in_map = True
                continue
            if ":" in stripped and stripped.split(":")[0] in (
                    "name", "rir", "bed", "door", "sky", "music"):
                key, value = stripped.split(":", 1)
                self.values[key.strip()] = value.strip()
                continue
            self.objects.append((number, stripped.split()))
        if in_map:
            self.Fail(len(lines), "the map has no 'end'")
        if not self.rows:
            self.Fail(1, "no map")
        for key in ("name", "rir", "bed"):
            if key not in self.values:
                self.Fail(1, "missing '%s:'" % key)
        for key in ("rir", "bed", "door"):
            if key in self.values and self.values[key] not in FACING:
                self.Fail(1, "'%s:' must be north, east, south or west" % key)
        self.height = len(self.rows)
        self.width = max(len(r) for _, r in self.rows)

    # The map's top row is the far side (highest z); x grows to the right.
    def Cells(self):
        for index, (number, row) in enumerate(self.rows):
            z = self.height - 1 - index
            for x, c in enumerate(row):
                yield x, z, c, number

    def Find(self, char):
        return [(x, z) for x, z, c, _ in self.Cells() if c == char]

    def One(self, char):
        found = self.Find(char)
        if len(found) != 1:
            raise LayoutError("%s: the map needs exactly one %r (%s), found %d" % (
                os.path.basename(self.path), char, CELL_MEANING[char], len(found)))
        return found[0]


class Writer:
    def __init__(self):
        self.out = []

    def Line(self, text=""):
        self.out.append(text)

    def Text(self):
        return "\n".join(self.out) + "\n"


def Facing(layout, number, word):
    if word not in FACING:
        layout.Fail(number, "facing must be north, east, south or west, not %r" % word)
    return word


def Number(layout, number, word):
    try:
        return float(word)
    except ValueError:
        layout.Fail(number, "%r is not a number" % word)


def FloorHeight(c):
    """The height of a floor cell's top."""
    return 1 if c in RAISED_CELLS else 0


def FloorStrips(layout):
    """Floor colliders: each row's runs of floor cells of one height as one box."""
    strips = []
    for index, (_, row) in enumerate(layout.rows):
        z = layout.height - 1 - index
        x = 0
        while x < len(row):
            if row[x] in FLOOR_CELLS:
                start, height = x, FloorHeight(row[x])
                while x < len(row) and row[x] in FLOOR_CELLS and FloorHeight(row[x]) == height:
                    x += 1
                strips.append((start, x - 1, z, height))
            else:
                x += 1
    return strips


def Inclines(layout):
    """The ramp, slope and stairs lines: {(x, z): (kind, facing, line number)}. Each stands on a floor cell and
    rises toward a raised cell."""
    found = {}
    cells = {(x, z): c for x, z, c, _ in layout.Cells()}
    for number, words in layout.objects:
        if words[0] not in INCLINES:
            continue
        if len(words) != 4:
            layout.Fail(number, "an incline line is '%s <x> <z> <facing>'" % words[0])
        x, z = int(Number(layout, number, words[1])), int(Number(layout, number, words[2]))
        facing = Facing(layout, number, words[3])
        dx, dz = STEP[facing]
        if cells.get((x, z), " ") not in FLOOR_CELLS or cells[(x, z)] in RAISED_CELLS:
            layout.Fail(number, "a %s stands on a floor cell at floor height" % words[0])
        if cells.get((x + dx, z + dz), " ") not in RAISED_CELLS:
            layout.Fail(number, "a %s rises onto a raised cell ('=') toward %s" % (words[0], facing))
        if (x, z) in found:
            layout.Fail(number, "two inclines on cell %d %d" % (x, z))
        found[(x, z)] = (words[0], facing, number)
    return found


def PortalMouths(layout):
    """The portals' mouths: {(cell, side): portal} for each portal end whose mouth cell borders no floor on the
    portal's side. side is the step from the mouth cell through the portal's plane."""
    cells = {(x, z): c for x, z, c, _ in layout.Cells()}
    mouths = {}
    for number, words in layout.objects:
        if words[0] != "portal" or len(words) != 5:
            continue
        px, pz = Number(layout, number, words[2]), Number(layout, number, words[3])
        dx, dz = STEP[Facing(layout, number, words[4])]
        # The portal faces into the cell things come into it from, half a cell in front of its plane.
        cell = (int(round(px + 0.5 * dx)), int(round(pz + 0.5 * dz)))
        beyond = (cell[0] - dx, cell[1] - dz)
        if cells.get(cell, " ") in FLOOR_CELLS and cells.get(beyond, " ") not in FLOOR_CELLS:
            mouths[(cell, (-dx, -dz))] = (px, pz)
    return mouths


def CreatureWalls(layout):
    """The creature's walls: along every floor edge that borders no floor, merged into runs (x, y, z, size x, size
    y, size z). The sleepwalker passes them; dogs and clocks turn at them. A wall stands a unit high on its cell's
    floor, two units beside a ramp (the creature goes up with it). A portal's mouth has no wall across it, so the
    creature goes through, and a short wall along each side of the portal beyond its plane, so it goes in by the
    mouth only."""
    cells = {(x, z): c for x, z, c, _ in layout.Cells() if c in FLOOR_CELLS}
    inclines = Inclines(layout)
    mouths = PortalMouths(layout)

    def Wall(cell, side):
        # The wall's (bottom, height) on this cell's edge toward side, or None where it has none.
        beyond = (cell[0] + side[0], cell[1] + side[1])
        if cell not in cells or beyond in cells or (cell, side) in mouths:
            return None
        if cell in inclines:
            return (0, 2)
        return (FloorHeight(cells[cell]), 1)

    walls = []
    # Edges along x (north and south sides), then along z (east and west sides).
    for side in (1, -1):
        for z in range(-1, layout.height + 1):
            x = -1
            while x <= layout.width:
                kind = Wall((x, z), (0, side))
                if kind:
                    start = x
                    while Wall((x, z), (0, side)) == kind:
                        x += 1
                    walls.append(((start + x - 1) / 2.0, kind[0] + kind[1] / 2.0, z + 0.55 * side, x - start,
                                  kind[1], 0.1))
                else:
                    x += 1
    for side in (1, -1):
        for x in range(-1, layout.width + 1):
            z = -1
            while z <= layout.height:
                kind = Wall((x, z), (side, 0))
                if kind:
                    start = z
                    while Wall((x, z), (side, 0)) == kind:
                        z += 1
                    walls.append((x + 0.55 * side, kind[0] + kind[1] / 2.0, (start + z - 1) / 2.0, 0.1, kind[1],
                                  z - start))
                else:
                    z += 1
    # Beside each open mouth, inside the void cell beyond the portal: along both posts, from 0.35 past the plane
    # (the creature's sphere passes the plane between them before it meets them, and the gap left at the corner is
    # narrower than the creature) to a cell past it. They stay out of the cells beside, where walkers roll.
    for ((cx, cz), (sx, sz)), (px, pz) in sorted(mouths.items()):
        height = FloorHeight(cells[(cx, cz)])
        for lateral in (-0.45, 0.45):
            mx, mz = px + 0.675 * sx, pz + 0.675 * sz
            if sx:
                walls.append((mx, height + 0.5, mz + lateral, 0.65, 1, 0.1))
            else:
                walls.append((mx + lateral, height + 0.5, mz, 0.1, 1, 0.65))
    return walls


def Tutorials(layout):
    """The layout's tutorial lines:
        tutorial intro <text> <picture> <x> <z>            shown before Deriz comes; the pre-play follows it
        tutorial land <text> <picture> <x> <z>             shown when Deriz lands on his marker
        tutorial enter <cx> <cz> <text> <picture> <x> <z>  shown when Deriz steps onto cell (cx, cz)
        tutorial lift <ox> <oz> <text> <picture> <x> <z>   shown when Deriz lifts the box that starts on (ox, oz)
        tutorial fastforward <cx> <cz> <text>              shown at the HUD's fast-forward button (which blinks
                                                           meanwhile) when Deriz steps onto cell (cx, cz)
    The bubble points at cell (x, z), and follows the box, clock, dog, fan or plank that starts there. <text> is a
    string id of the text table; its pad wording, when the table has one, is <text>Controller. <picture> is
    move, take or look (what the bubble shows for touch and for the pad)."""
    found = []
    ids = None
    objects = {}
    for number, words in layout.objects:
        if words[0] in ("clock", "dog", "fan", "plank", "glove") and len(words) >= 3:
            objects[(int(float(words[1])), int(float(words[2])))] = words[0]
        if words[0] == "pillow" and words[3:] == ["movable"]:
            objects[(int(float(words[1])), int(float(words[2])))] = words[0]
    boxes = set(layout.Find("m") + layout.Find("n"))
    for number, words in layout.objects:
        if words[0] != "tutorial":
            continue
        when = words[1] if len(words) > 1 else ""
        if when == "fastforward":
            # The hint to hold fast forward: its bubble stands by the HUD's button, not on the board.
            if len(words) != 5:
                layout.Fail(number, "a fast-forward tutorial line is 'tutorial fastforward <cx> <cz> <text>'")
            words = words[:4] + [words[4], "look", "0", "0"]
        rest = {"intro": words[2:], "land": words[2:], "lift": words[4:], "enter": words[4:],
                "fastforward": words[4:]}.get(when)
        if rest is None or len(rest) != 4 or (when in ("enter", "lift") and len(words) != 8):
            layout.Fail(number, "a tutorial line is 'tutorial intro|land <text> <picture> <x> <z>' or "
                                "'tutorial enter|lift <cx> <cz> <text> <picture> <x> <z>'")
        text, picture = rest[0], rest[1]
        if picture not in TUTORIAL_PICTURES:
            layout.Fail(number, "the tutorial picture is move, take or look, not %r" % picture)
        if ids is None:
            ids = TextIds()
        if text not in ids:
            layout.Fail(number, "the text table has no %r" % text)
        cell = (int(Number(layout, number, rest[2])), int(Number(layout, number, rest[3])))
        target = "box" if cell in boxes else objects.get(cell)
        if when == "fastforward":
            target = None
        tutorial = {"number": number, "when": when, "text": text, "picture": picture, "cell": cell,
                    "target": target, "pad": text + "Controller" if text + "Controller" in ids else "",
                    "id": "tutorial%d" % number}
        if when in ("enter", "lift", "fastforward"):
            tutorial["on"] = (int(Number(layout, number, words[2])), int(Number(layout, number, words[3])))
        # A plank settles onto the floor in its first moments, which a lift changer would take for a lift.
        if when == "lift" and tutorial["on"] not in boxes:
            layout.Fail(number, "a lift tutorial needs a box on cell %d %d" % tutorial["on"])
        # Deriz stands on his marker from the level's load on, so a trigger there would fire before the intro.
        if when in ("enter", "fastforward") and tutorial["on"] == layout.One("C"):
            layout.Fail(number, "Deriz starts on his marker: a tutorial cell there fires as the level loads")
        found.append(tutorial)
    if sum(1 for t in found if t["when"] == "intro") > 1:
        layout.Fail(found[0]["number"], "a level has at most one intro tutorial")
    if sum(1 for t in found if t["when"] == "fastforward") > 1:
        layout.Fail(found[0]["number"], "a level has at most one fast-forward tutorial")
    return found


def CellId(x, z):
    return "target%d_%d" % (x, z)


def TargetId(tutorials, x, z):
    """The id of an object a tutorial points at ("id: ..., " in a flow mapping), else nothing."""
    pointed = any(t["cell"] == (x, z) and t["target"] for t in tutorials)
    return "id: %s, " % CellId(x, z) if pointed else ""


def TutorialParts(tutorials, x, z):
    """What the tutorials add to the object that starts on (x, z) (in a flow mapping, else nothing): the point its
    bubbles follow and, for a lift tutorial, the changer that queues it when the object is lifted."""
    pointed = [t for t in tutorials if t["cell"] == (x, z) and t["target"]]
    text = ""
    height = TUTORIAL_ANCHOR[pointed[0]["target"]] if pointed else 0
    # A plank's children are addressed by place, so a flat object is followed by its own pivot.
    if height:
        text = ", children: [{name: TutorialAnchor, id: %s, transform: {position: %s}}]" % (
            AnchorId(x, z), vec(0, height, 0))
    lifts = [t for t in tutorials if t["when"] == "lift" and t["on"] == (x, z)]
    # The landing's hint to take this box has been followed once the box is lifted: its bubble goes at once.
    taken = [t for t in tutorials if t["when"] == "land" and TakesBox(t) and t["cell"] == (x, z)]
    if lifts or taken:
        landing = [t for t in tutorials if t["when"] == "land"]
        parts = []
        if lifts:
            # The hint to put the box down shows while it is carried and goes a moment after it is down.
            parts.append("onLiftSpawnTutorial: {ref: %s}, killLiftTutorialOnPlace: true" % lifts[0]["id"])
        if landing and (lifts or taken):
            # Lifting the box is what the landing's hint asked for: that bubble goes and makes room for the next.
            parts.append("onLiftKillTutorial: {ref: %s}" % landing[0]["id"])
        text += ", components: [{type: TutorialLiftStateChanger, %s}]" % ", ".join(parts)
    return text


def TakesBox(tutorial):
    """A hint that asks Deriz to take the box it points at (the box's lift ends it)."""
    return tutorial["picture"] == "take" and tutorial["target"] == "box"


def HeldUntilFollowed(tutorial):
    """A bubble that stays up until its hint is followed, instead of for a fixed time: the landing's hint to take a
    box (lifting the box ends it) and the hint to put a lifted box down (setting it down ends it)."""
    if tutorial["when"] == "lift":
        return True
    return tutorial["when"] == "land" and TakesBox(tutorial)


def AnchorId(x, z):
    return "anchor%d_%d" % (x, z)


def WriteTutorials(w, layout, tutorials):
    """The level's tutorial manager, a bubble's anchor per tutorial and the cells that queue them."""
    if not tutorials:
        return
    intro = [t for t in tutorials if t["when"] == "intro"]
    w.Line("")
    w.Line("  - template: Level/TutorialManager")
    if intro:
        w.Line("    overrides:")
        w.Line("      - {type: TutorialManager, introTutorial: {ref: %s}}" % intro[0]["id"])
    for t in tutorials:
        x, z = t["cell"]
        touch, pad = TUTORIAL_PICTURES[t["picture"]]
        if t["when"] == "fastforward":
            # The HUD finds this tutorial by its name and blinks its button while the bubble shows.
            w.Line("  - name: %s" % FAST_FORWARD_TUTORIAL)
        else:
            w.Line("  - name: Tutorial %s" % (t["text"][len("Tutorial"):] if t["text"].startswith("Tutorial") else t["text"]))
        w.Line("    id: %s" % t["id"])
        w.Line("    transform: {position: %s}" % vec(x, TUTORIAL_ANCHOR[None], z))
        w.Line("    components:")
        w.Line("      - type: Tutorial")
        follow = FAST_FORWARD_HANDLE_ID if t["when"] == "fastforward" else t["id"]
        if t["target"]:
            follow = AnchorId(x, z) if TUTORIAL_ANCHOR[t["target"]] else CellId(x, z)
        w.Line("        followTarget: {ref: %s}" % follow)
        # What the bubble is about flickers for a moment: the object, or the first level's start cell.
        if t["target"] or layout.Find("h") == [(x, z)]:
            w.Line("        highlightTargets: [{ref: %s}]" % CellId(x, z))
            w.Line("        highlightStrength: 0.35")
        w.Line("        subtitleName: %s" % t["text"])
        if t["pad"]:
            w.Line("        controllerSubtitleName: %s" % t["pad"])
        w.Line("        touchTexture: {resource: Textures/Tutorial/%s}" % touch)
        w.Line("        controllerTexture: {resource: Textures/Tutorial/%s}" % pad)
        w.Line("        soundClip: {resource: Audio/TutorialChime}")
        w.Line("        controllerSoundClip: {resource: Audio/TutorialChime}")
        if HeldUntilFollowed(t):
            # Shown until the hint is followed; then (put down) it goes a second later, or (taken) at once.
            w.Line("        autoKill: false")
            w.Line("        minLifeTime: 1")
        else:
            w.Line("        minLifeTime: %d" % (4 if t["when"] == "intro" else 5))
        if t["when"] == "intro":
            w.Line("        changeStateWhenDone: true")
            w.Line("        stateWhenDone: PrePlay")
    landing = [t for t in tutorials if t["when"] == "land"]
    for t in tutorials:
        if t["when"] in ("enter", "fastforward"):
            x, z = t["on"]
            # Once Deriz is on his way the landing's hint has been taken: it goes and makes room for this one.
            ends = ", onEnterDestroyTutorial: {ref: %s}" % landing[0]["id"] if landing else ""
            w.Line("  - name: Tutorial trigger %d %d" % (x, z))
            w.Line("    layer: Mechanism Trigger")
            w.Line("    transform: {position: %s}" % vec(x, 0.5, z))
            w.Line("    components:")
            w.Line("      - {type: BoxCollider, size: [0.9, 1, 0.9], isTrigger: true}")
            w.Line("      - {type: TutorialStateChanger, tutorial: {ref: %s}%s}" % (t["id"], ends))
        elif t["when"] == "land":
            # Deriz stands on his marker from the load on and jumps onto it from above when the level starts: the
            # trigger is the air over it, which he passes only on the way down.
            x, z = layout.One("C")
            w.Line("  - name: Tutorial landing trigger")
            w.Line("    layer: Mechanism Trigger")
            w.Line("    transform: {position: %s}" % vec(x, 2, z))
            w.Line("    components:")
            w.Line("      - {type: BoxCollider, size: [2.9, 1.6, 2.9], isTrigger: true}")
            w.Line("      - {type: TutorialStateChanger, tutorial: {ref: %s}}" % t["id"])


def Build(layout):
    name = layout.values["name"]
    w = Writer()
    for text in layout.comment:
        w.Line(("# " + text).rstrip())
    w.Line("# Written by tools/make-levels.py from tools/levels/%s; change the layout, not this file." %
           os.path.basename(layout.path))
    w.Line("objects:")

    rir = layout.One("S")
    deriz = layout.One("C")
    bed = layout.One("B")
    rir_facing = layout.values["rir"]
    bed_facing = layout.values["bed"]

    # The common frame: the camera and its intro flight from the bed to Rir, the HUD, the light.
    offset = (-5, 6, -5)
    w.Line("  - template: Level/CameraRig")
    w.Line("    transform: {position: %s}" % vec(rir[0] + offset[0], 1.5 + offset[1], rir[1] + offset[2]))
    w.Line("    overrides:")
    w.Line("      - {type: AutomaticCameraIntroMove, node: {ref: flightStart}}")
    # The danger view's suspense loop, louder as the danger the route preview sees comes closer, and its sting as
    # Rir falls.
    w.Line("      - {type: CameraDanger, suspenseSource: {ref: suspense}, suspense: {resource: Audio/Suspense},"
           " suspenceStop: {resource: Audio/SuspenseStop}}")
    if any(t["when"] == "fastforward" for t in Tutorials(layout)):
        # The point the HUD keeps by its fast-forward button (20 units in front of the camera, a little toward the
        # middle of the screen: behind the board of an orthographic view), and on it the point the bubble follows,
        # brought forward to the camera's plane and up beside the button's lower-left corner, over the board.
        w.Line("    children:")
        w.Line("      - name: FastForward")
        w.Line("        children: [{name: Bubble point, id: %s, transform: {position: [3.4, 2.7, -20]}}]"
               % FAST_FORWARD_HANDLE_ID)
    w.Line("  - name: Flight")
    w.Line("    children:")
    w.Line("      - name: Over the bed")
    w.Line("        id: flightStart")
    w.Line("        transform: {position: %s}" % vec(bed[0] + offset[0], offset[1], bed[1] + offset[2]))
    w.Line("        components: [{type: CameraPathNode, nextNode: {ref: flightEnd}}]")
    w.Line("      - name: Over Rir")
    w.Line("        id: flightEnd")
    w.Line("        transform: {position: %s}" % vec(rir[0] + offset[0], 1.5 + offset[1], rir[1] + offset[2]))
    w.Line("        components: [{type: CameraPathNode}]")
    w.Line("  - template: Level/HUD")
    sky = layout.values.get("sky", "DreamSky")
    w.Line("  - name: Lighting")
    w.Line("    components:")
    w.Line("      - {type: SceneLighting, ambientLight: [0.38, 0.38, 0.5], skybox: {resource: Materials/%s}}" % sky)
    # The level's light rig: its moods (normal, danger, night) follow the route preview and the win.
    w.Line("  - template: Level/LightRig")

    music = layout.values.get("music", "World1Music")
    w.Line("  - name: WorldMusic")
    w.Line("    components:")
    w.Line("      - {type: AudioSource, loop: true, playOnAwake: false}")
    w.Line("      - {type: WorldMusicPlayer, mainMusic: {resource: Audio/%s}, dangerSound: {resource: Audio/DangerLayer}}"
           % music)
    # Under the music, so the on-screen fading of the level's sounds leaves it whole.
    w.Line("    children:")
    w.Line("      - {name: Suspense, id: suspense, components: [{type: AudioSource, loop: true, volume: 0, playOnAwake: false}]}")
    # The level's sounds fade with what is on screen.
    w.Line("  - name: SoundHandler")
    w.Line("    components: [{type: SoundHandler2D}]")

    # The scenery: birds (in the second world a bird and a hat) wandering in a box over the board, with their
    # calls; each level's flyers draw from their own seed, so a level's sky is the same in every play.
    cells = [(x, z) for x, z, c, _ in layout.Cells() if c in FLOOR_CELLS]
    x0, x1 = min(x for x, _ in cells), max(x for x, _ in cells)
    z0, z1 = min(z for _, z in cells), max(z for _, z in cells)
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    seed = 1 + sum(ord(ch) for ch in name) % 997
    w.Line("  - name: Ambience")
    w.Line("    id: skyBox")
    w.Line("    transform: {position: %s}" % vec(cx, 2.3, cz))
    w.Line("    components: [{type: ObjectRandomFlyingBounds, size: %s, randomSeed: %d}]" % (
        vec(x1 - x0 + 1, 0.8, z1 - z0 + 1), seed))
    second = "Scenery/Hat" if name.startswith("W2") else "Scenery/Bird"
    for template, at, turn in (("Scenery/Bird", (cx - 1, 2.2, cz), 60), (second, (cx + 1, 2.4, cz + 0.5), -120)):
        w.Line("  - {template: %s, transform: {position: %s, rotation: %s}, "
               "overrides: [{type: ObjectRandomFlying, bounds: {ref: skyBox}}]}" % (template, vec(*at), vec(0, turn, 0)))
    w.Line("  - name: BirdSounds")
    w.Line("    transform: {position: %s}" % vec(cx, 2.3, cz))
    w.Line("    components:")
    w.Line("      - {type: AudioSource, clip: {resource: Audio/BirdCall}, playOnAwake: false, volume: 0.4}")
    w.Line("      - {type: BirdSounds, fowlType: None}")

    # The board's art: a tile per floor cell, a block's body on its cell.
    w.Line("")
    w.Line("  - name: Board")
    w.Line("    children:")
    for x, z, c, _ in layout.Cells():
        if c in RAISED_CELLS:
            w.Line("      - {template: Art/RaisedFloor, name: Tile %d %d, transform: {position: %s}}" % (x, z, vec(x, 0, z)))
        elif c in FLOOR_CELLS:
            w.Line("      - {template: Art/FloorTile, name: Tile %d %d, transform: {position: %s}}" % (x, z, vec(x, 0, z)))
    for x, z, c, _ in layout.Cells():
        if c == "#":
            w.Line("      - {template: Art/Block, name: Block art %d %d, transform: {position: %s}}" % (x, z, vec(x, 0, z)))
    bx, bz = STEP[bed_facing]

    # Floors: each row's runs of cells as one collider, its top at height 0.
    w.Line("")
    for x0, x1, z, height in FloorStrips(layout):
        # From one unit below the board's floor up to the cells' top.
        w.Line("  - {name: Floor, tag: Floor, transform: {position: %s}, components: [{type: BoxCollider, size: %s}]}" % (
            vec((x0 + x1) / 2.0, (height - 1) / 2.0, z), vec(x1 - x0 + 1, height + 1, 1)))
    for x, y, z, sx, sy, sz in CreatureWalls(layout):
        w.Line("  - {name: Wall, tag: InvisibleWall, layer: Invisible Wall, transform: {position: %s}, "
               "components: [{type: BoxCollider, size: %s}]}" % (vec(x, y, z), vec(sx, sy, sz)))
    # Ramps, slopes and stairs, each rising from its cell onto the raised cell beyond.
    for (x, z), (kind, facing, _) in sorted(Inclines(layout).items()):
        w.Line("  - {template: %s, transform: {position: %s, rotation: %s}}" % (
            INCLINES[kind], vec(x, 0, z), vec(0, FACING[facing], 0)))
    for x, z, c, _ in layout.Cells():
        if c == "#":
            w.Line("  - {name: Block, tag: SolidObject, layer: Solid Object, transform: {position: %s}, "
                   "components: [{type: BoxCollider, size: [1, 1.2, 1]}]}" % vec(x, 0.6, z))

    # The goal: the bed's trigger, where Deriz jumps to, and the exit door with its keys.
    w.Line("")
    # The bed (Level/Bed): its trigger, art, light and springs, turned the way Rir walks into it.
    w.Line("  - {template: Level/Bed, transform: {position: %s, rotation: %s}}" % (
        vec(bed[0], 0.5, bed[1]), vec(0, FACING[bed_facing], 0)))
    w.Line("  - name: FallOnBedHead")
    w.Line("    transform: {position: %s}" % vec(bed[0] + bx, 0.9, bed[1] + bz))
    doors = layout.Find("D")
    if len(doors) > 1:
        raise LayoutError("%s: at most one exit door" % os.path.basename(layout.path))
    if doors:
        facing = layout.values.get("door")
        if not facing:
            raise LayoutError("%s: a door needs 'door:' (the way Rir walks through it)" % os.path.basename(layout.path))
        w.Line("  - {template: Level/ExitDoor, transform: {position: %s, rotation: %s}}" % (
            vec(doors[0][0], 0, doors[0][1]), vec(0, FACING[facing], 0)))
    elif layout.Find("K"):
        raise LayoutError("%s: keys without a door" % os.path.basename(layout.path))
    for x, z in layout.Find("K"):
        w.Line("  - {template: Level/Key, name: Key, transform: {position: %s}}" % vec(x, 0.5, z))
    tutorials = Tutorials(layout)
    # The boxes, on the floor and on raised cells.
    for x, z, height in [(x, z, 0) for x, z in layout.Find("m")] + [(x, z, 1) for x, z in layout.Find("n")]:
        w.Line("  - {template: Level/MovableBox, %stransform: {position: %s}%s}" % (
            TargetId(tutorials, x, z), vec(x, height + 0.5, z), TutorialParts(tutorials, x, z)))
    # The HARD world's own pieces: their parent is switched off (before any of them is made) outside it.
    hard_boxes = layout.Find("M")
    if hard_boxes and not layout.Find("K"):
        raise LayoutError("%s: a HARD box without a key" % os.path.basename(layout.path))
    if hard_boxes:
        w.Line("  - name: HARD only")
        w.Line("    components: [{type: ChallengeMode, enabledInMode: Hard}]")
        w.Line("    children:")
        for x, z in hard_boxes:
            w.Line("      - {template: Level/MovableBox, transform: {position: %s}}" % vec(x, 0.5, z))
    for x, z in layout.Find("h"):
        w.Line("  - name: SleepwalkerStart")
        if any(t["cell"] == (x, z) for t in tutorials):
            w.Line("    id: %s" % CellId(x, z))
        w.Line("    layer: Mechanism Trigger")
        w.Line("    transform: {position: %s}" % vec(x, 0.5, z))
        w.Line("    components:")
        w.Line("      - {type: BoxCollider, size: [0.9, 1, 0.9], isTrigger: true}")
        w.Line("      - {type: SleepwalkerStart}")
        # A soft glow on the cell shows where Deriz is to step; it goes with the trigger.
        w.Line("    children:")
        w.Line("      - name: Glow")
        w.Line("        transform: {position: [0, -0.47, 0], scale: [0.8, 0.02, 0.8]}")
        w.Line("        components:")
        w.Line("          - {type: MeshFilter, mesh: Cylinder}")
        w.Line("          - {type: MeshRenderer, materials: [{resource: Materials/StartGlow}]}")
    for x, z in layout.Find("o"):
        w.Line("  - {template: Hazards/ManHole, transform: {position: %s}}" % vec(x, 0, z))

    # Objects placed by line.
    portals = {}
    for number, words in layout.objects:
        kind = words[0]
        if (kind in ("clock", "dog", "fan", "glove") and len(words) == 4) or words[:1] + words[4:] == ["dog", "walks"]:
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            facing = Facing(layout, number, words[3])
            # A dog that walks its round, a glove that points the way Rir turns on its cell (Deriz can carry it).
            template, y = {"clock": ("Hazards/WheelClock", 1.5), "dog": ("Hazards/Dog", 0.5),
                           "fan": ("Mechanisms/Fan", 0.5), "glove": ("Level/Glove", 0.5)}[kind]
            if len(words) == 5:
                template = "Hazards/WalkingDog"
            w.Line("  - {template: %s, %stransform: {position: %s, rotation: %s}%s}" % (
                template, TargetId(tutorials, x, z), vec(x, y, z), vec(0, FACING[facing], 0),
                TutorialParts(tutorials, x, z)))
        elif kind == "portal" and len(words) == 5:
            label = words[1]
            x, z = Number(layout, number, words[2]), Number(layout, number, words[3])
            facing = Facing(layout, number, words[4])
            portals.setdefault(label, []).append((number, x, z, facing))
        elif kind == "trampoline" and len(words) == 5:
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            tx, tz = Number(layout, number, words[3]), Number(layout, number, words[4])
            ref = "landing%d" % number
            w.Line("  - template: Mechanisms/Trampoline")
            w.Line("    transform: {position: %s}" % vec(x, 0, z))
            w.Line("    overrides:")
            w.Line("      - {type: Trampoline, target: {ref: %s}}" % ref)
            w.Line("  - {template: Mechanisms/JumpTarget, id: %s, transform: {position: %s}}" % (ref, vec(tx, 0, tz)))
        elif kind == "plank" and len(words) == 4:
            # Lying on the floor, its first cell at (x, z) and three more toward the facing.
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            facing = Facing(layout, number, words[3])
            dx, dz = STEP[facing]
            w.Line("  - {template: Art/Plank, %stransform: {position: %s, rotation: %s}%s}" % (
                TargetId(tutorials, x, z), vec(x + 1.5 * dx, 0.55, z + 1.5 * dz), vec(0, FACING[facing], 0),
                TutorialParts(tutorials, x, z)))
        elif kind == "pillow" and len(words) == 3:
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            w.Line("  - {template: Level/Pillow, transform: {position: %s}}" % vec(x, 0.4, z))
        elif kind == "pillow" and words[3:] == ["movable"]:
            # A pillow Deriz carries to where Rir is to land.
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            w.Line("  - {template: Level/MovablePillow, %stransform: {position: %s}%s}" % (
                TargetId(tutorials, x, z), vec(x, 0.5, z), TutorialParts(tutorials, x, z)))
        elif kind == "rails" and len(words) == 4:
            # The rail system's line runs through (x, z) along the facing, twelve cells each way; the train
            # comes from the far end behind the facing.
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            facing = Facing(layout, number, words[3])
            w.Line("  - {template: Hazards/RailSystem, transform: {position: %s, rotation: %s}}" % (
                vec(x, 0, z), vec(0, FACING[facing] - 90, 0)))
        elif kind == "smartguy" and len(words) == 3:
            # The way that loses the achievement of the clever solution: Rir walking onto this cell.
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            w.Line("  - {name: SmartGuyTrigger, layer: Mechanism Trigger, transform: {position: %s}, components: "
                   "[{type: BoxCollider, size: [0.8, 1, 0.8], isTrigger: true}, {type: SmartGuyAchievementDisabler}]}"
                   % vec(x, 0.5, z))
        elif kind == "music" and len(words) == 4:
            # Deriz stepping onto the cell switches the level's music to the piece named (once).
            x, z = Number(layout, number, words[1]), Number(layout, number, words[2])
            clip = words[3]
            if not os.path.exists(os.path.join(RESOURCES, "Audio", clip + ".ogg")):
                layout.Fail(number, "no music Audio/%s" % clip)
            w.Line("  - {name: MusicSwitch, layer: Mechanism Trigger, transform: {position: %s}, components: "
                   "[{type: BoxCollider, size: [0.9, 1, 0.9], isTrigger: true}, {type: MusicSwitcher, newMusic: "
                   "{resource: Audio/%s}}]}" % (vec(x, 0.5, z), clip))
        elif kind == "tutorial" or kind in INCLINES:
            pass  # tutorials are written below, with the level's tutorial manager; inclines with the board
        else:
            layout.Fail(number, "unknown object line: %s" % " ".join(words))
    for label, ends in sorted(portals.items()):
        if len(ends) != 2:
            layout.Fail(ends[0][0], "portal %s needs exactly two ends" % label)
        for i, (number, x, z, facing) in enumerate(ends):
            other = "portal%s%d" % (label, 1 - i)
            w.Line("  - template: Mechanisms/Portal")
            w.Line("    id: portal%s%d" % (label, i))
            w.Line("    transform: {position: %s, rotation: %s}" % (vec(x, 0.5, z), vec(0, FACING[facing], 0)))
            w.Line("    overrides:")
            w.Line("      - {object: Portal/Plane, type: PortalScript, linkedPortal: {ref: %s}}" % other)

    WriteTutorials(w, layout, tutorials)

    # The characters on their markers.
    w.Line("")
    w.Line("  - name: SleepwalkerSpawnpoint")
    w.Line("    transform: {position: %s, rotation: %s}" % (vec(rir[0], 1.5, rir[1]), vec(0, FACING[rir_facing], 0)))
    w.Line("    components: [{type: SleepwalkerSpawnpoint}]")
    w.Line("  - template: Characters/Sleepwalker")
    w.Line("    transform: {position: %s, rotation: %s}" % (vec(rir[0], 1.5, rir[1]), vec(0, FACING[rir_facing], 0)))
    if layout.Find("o") or any(words[0] == "rails" for _, words in layout.objects):
        w.Line("    overrides:")
        w.Line("      - {type: EntityMovement, movesWhenLosing: true}")
    # The route scout runs ahead of Rir from his cell and leaves its fading trail marks.
    w.Line("  - template: Characters/RouteScout")
    w.Line("    transform: {position: %s, rotation: %s}" % (vec(rir[0], 1.5, rir[1]), vec(0, FACING[rir_facing], 0)))
    w.Line("  - name: PlayerSpawnpoint")
    w.Line("    transform: {position: %s}" % vec(deriz[0], 0.5, deriz[1]))
    w.Line("    components: [{type: PlayerSpawnpoint}]")
    w.Line("  - template: Characters/Player")
    w.Line("    transform: {position: %s}" % vec(deriz[0], 0.5, deriz[1]))
    moving_hazards = any(words[0] in ("clock", "rails") or words[:1] + words[4:] == ["dog", "walks"]
                         for _, words in layout.objects)
    if any(t["when"] == "land" for t in tutorials) and not moving_hazards:
        # A hint shown as Deriz lands asks for something before Rir sets off: he sleeps on longer in such a
        # level, so a new player has the time to read the hint and act on it. Not where an alarm clock, a walking
        # dog or a train is under way from the start: their meeting with Rir is the puzzle, timed from the landing.
        w.Line("    overrides:")
        w.Line("      - {type: PlayerSpawnController, sleepwalkerPauseDuration: %g}" % LAND_TUTORIAL_PAUSE)
    return name, w.Text()


def main():
    parser = argparse.ArgumentParser(description="Writes the level scenes from their layouts.")
    parser.add_argument("names", nargs="*", help="layouts by scene name (default: all)")
    parser.add_argument("--check", action="store_true", help="only compare; exit 1 when a scene is out of date")
    args = parser.parse_args()
    paths = sorted(os.path.join(LAYOUTS, f) for f in os.listdir(LAYOUTS) if f.endswith(".level"))
    if args.names:
        wanted = set(args.names)
        paths = [p for p in paths if os.path.basename(p)[:-len(".level")] in wanted]
        missing = wanted - {os.path.basename(p)[:-len(".level")] for p in paths}
        if missing:
            print("make-levels: no layout for %s" % ", ".join(sorted(missing)), file=sys.stderr)
            return 2
    # One intro per mechanic: the bubble that teaches a thing shows in the level that brings it in, not again.
    every = sorted(os.path.join(LAYOUTS, f) for f in os.listdir(LAYOUTS) if f.endswith(".level"))
    intros = {}
    for path in every:
        with open(path, encoding="utf-8") as f:
            for line in f:
                words = line.split()
                if words[:2] == ["tutorial", "intro"] and len(words) > 2:
                    intros.setdefault(words[2], []).append(os.path.basename(path)[:-len(".level")])
    repeated = {text: levels for text, levels in intros.items() if len(levels) > 1}
    if repeated:
        for text, levels in sorted(repeated.items()):
            print("make-levels: the intro %s is shown in %s; one level brings a thing in" % (text, ", ".join(levels)),
                  file=sys.stderr)
        return 2
    stale = 0
    for path in paths:
        try:
            name, text = Build(Layout(path))
        except LayoutError as e:
            print("make-levels: %s" % e, file=sys.stderr)
            return 2
        if name != os.path.basename(path)[:-len(".level")]:
            print("make-levels: %s names the scene %r; the file must be called after it" % (path, name), file=sys.stderr)
            return 2
        target = os.path.join(SCENES, name + ".yaml")
        old = open(target, encoding="utf-8").read() if os.path.exists(target) else None
        if old == text:
            continue
        if args.check:
            print("make-levels: %s is out of date" % target, file=sys.stderr)
            stale += 1
            continue
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote %s" % os.path.relpath(target, ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
