#!/usr/bin/env python3
"""Generates the main menu's stand-in pictures under assets/resources/Textures/Menu/ (committed output).

World tiles, level frames, arrows, the back button, the panel buttons, the vignette, the control-scheme icons and
the pad picture, the loading bar's frame and fill (the level pictures are the levels' own thumbnails, put together by make-thumbnails.py). Drawn from
shapes, gradients and seeded noise with the PNG writer of make-textures.py, so a new run gives the same bytes.
"""
import importlib.util
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("textures", os.path.join(HERE, "make-textures.py"))
textures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(textures)
write_png, mix, noise_grid = textures.write_png, textures.mix, textures.noise_grid

OUT = os.path.join(HERE, "..", "assets", "resources", "Textures", "Menu")
SPRITES = os.path.join(HERE, "..", "assets", "resources", "Sprites", "Menu")


def clamp01(v):
    return max(0.0, min(1.0, v))


def smooth(edge0, edge1, v):
    t = clamp01((v - edge0) / (edge1 - edge0))
    return t * t * (3 - 2 * t)


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle."""
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def grey(c):
    g = c[0] * 0.3 + c[1] * 0.59 + c[2] * 0.11
    return (g, g, g)


def padlock(px, py, cx, cy, s):
    """Coverage (0..1) of a padlock of size s centred at (cx, cy): a body and a shackle."""
    body = rounded_box(px, py, cx, cy + 0.2 * s, 0.42 * s, 0.32 * s, 0.08 * s)
    ring = abs(math.hypot(px - cx, py - (cy - 0.12 * s)) - 0.26 * s) - 0.07 * s
    if py > cy - 0.12 * s:
        ring = max(ring, 1.0)
    hole = math.hypot(px - cx, py - (cy + 0.16 * s)) - 0.07 * s
    d = min(body, ring)
    return clamp01(0.5 - d) * (1 - clamp01(0.5 - hole) * 0.8)


def scene_picture(kind, nightmare, w, h, seed):
    """A world's picture: rooftops under a night sky, or a harbour with boats; nightmares burn red."""
    rng = random.Random(seed)
    stars = [(rng.random() * w, rng.random() * h * 0.55, rng.random()) for _ in range(40)]
    cloud = noise_grid(256, seed, 6)
    if nightmare:
        sky_top, sky_low, ground, accent = (40, 6, 24), (150, 40, 40), (30, 10, 20), (255, 120, 60)
    else:
        sky_top, sky_low, ground, accent = (18, 24, 72), (96, 110, 190), (34, 30, 64), (255, 220, 120)
    roofs = []
    x = 0
    while x < w:
        bw = rng.randint(w // 7, w // 4)
        roofs.append((x, x + bw, h * (0.55 + rng.random() * 0.2), rng.random() < 0.5))
        x += bw
    boats = [(w * (0.2 + 0.3 * i) + rng.random() * 10, h * 0.72) for i in range(3)]

    def pixel(px, py):
        t = py / h
        c = mix(sky_top, sky_low, t)
        c = mix(c, (255, 255, 255), cloud(px % 256, py % 256) * 0.12)
        for sx, sy, b in stars:
            d = math.hypot(px - sx, py - sy)
            if d < 2.2:
                c = mix(c, (255, 250, 230), (1 - d / 2.2) * (0.5 + b * 0.5))
        moon = math.hypot(px - w * 0.75, py - h * 0.2) - w * 0.09
        if moon < 1:
            c = mix(c, accent, clamp01(1 - moon))
        if kind == "roofs":
            for x0, x1, top, pointed in roofs:
                if x0 <= px < x1:
                    mid = (x0 + x1) / 2
                    peak = top - (abs(x1 - x0) / 2 - abs(px - mid)) * 0.6 if pointed else top
                    if py >= peak:
                        c = ground
                        # Lit windows.
                        if (int(px) // 9 + int(py) // 13) % 5 == 0 and (px % 9) > 3 and (py % 13) > 5 and py > top + 8:
                            c = mix(ground, accent, 0.8)
        else:
            water = h * 0.68
            if py > water:
                wave = math.sin(px * 0.12 + py * 0.5) * 0.5 + 0.5
                c = mix(mix(sky_low, ground, 0.6), accent, 0.12 * wave * (1 - (py - water) / (h - water)))
            for bx, by in boats:
                hull = rounded_box(px, py, bx, by, w * 0.09, h * 0.025, 4)
                mast = abs(px - bx) - 1.5 if by - h * 0.16 < py < by else 9
                sail = (py - (by - h * 0.15)) - (px - bx) * 1.6 if bx < px < bx + w * 0.08 and py < by - 4 else 9
                if hull < 0 or mast < 0 or (sail > 0 and by - h * 0.15 < py < by - 4 and bx < px < bx + w * 0.08):
                    c = (20, 16, 40) if hull < 0 or mast < 0 else mix((240, 236, 220), accent, 0.2)
        return c

    return pixel


def world_tile(kind, nightmare, locked, seed):
    w, h = 256, 320
    inner = scene_picture(kind, nightmare, w, h, seed)
    border = (255, 214, 120) if nightmare else (214, 206, 255)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 22)
        if d > 1:
            return (0, 0, 0, 0)
        c = inner(px, py)
        if locked:
            c = mix(grey(c), (30, 30, 44), 0.45)
            lock = padlock(px, py, w / 2, h / 2, 110)
            c = mix(c, (236, 236, 244), lock)
        rim = smooth(-9, -5, d)
        c = mix(c, border if not locked else (150, 150, 160), rim)
        return (*c, 255 * clamp01(1 - d))

    return w, h, pixel


def level_frames():
    """Frames for the level buttons, 2 x 2: lock (top left), open (top right), complete (bottom left)."""
    size, half = 512, 256

    def pixel(x, y):
        cx, cy = (x // half) * half + half / 2, (y // half) * half + half / 2
        px, py = x + 0.5, y + 0.5
        quadrant = (x // half, y // half)
        d = rounded_box(px, py, cx, cy, half / 2 - 6, half / 2 - 6, 26)
        ring = abs(d + 6) - 6
        if quadrant == (0, 0):
            shade = clamp01(0.5 - d) * 150
            lock = padlock(px, py, cx, cy, 120)
            a = max(shade, lock * 255)
            return (*mix((16, 14, 30), (240, 240, 248), lock), a)
        if quadrant == (1, 0):
            return (*mix((214, 206, 255), (140, 126, 230), clamp01((py - cy) / half + 0.5)), 255 * clamp01(0.5 - ring))
        if quadrant == (0, 1):
            a = 255 * clamp01(0.5 - ring)
            sx, sy = cx + half * 0.32, cy - half * 0.32
            ang = math.atan2(py - sy, px - sx)
            r = math.hypot(px - sx, py - sy)
            star = r - (20 + 9 * math.cos(5 * ang))
            if star < 0.5:
                return (255, 214, 90, 255 * clamp01(0.5 - star))
            return (*mix((255, 226, 130), (214, 150, 40), clamp01((py - cy) / half + 0.5)), a)
        return (0, 0, 0, 0)

    return size, size, pixel


def arrow(left):
    size = 128

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if left:
            px = size - px
        disc = math.hypot(px - 64, py - 64) - 56
        # A chevron pointing right.
        u, v = px - 58, abs(py - 64)
        chevron = abs(u + v * 0.9 - 8) - 7 if v < 30 and u > -22 else 9
        c = mix((140, 126, 230), (255, 255, 255), clamp01(0.5 - chevron))
        return (*c, 235 * clamp01(0.5 - disc))

    return size, size, pixel


def back_button():
    size = 128

    def pixel(x, y):
        px, py = size - x - 0.5, y + 0.5
        disc = math.hypot(px - 64, py - 64) - 56
        u, v = px - 50, abs(py - 64)
        chevron = abs(u + v * 0.9 - 8) - 7 if v < 30 and u > -22 else 9
        shaft = rounded_box(px, py, 46, 64, 26, 7, 7) if px < 70 else 9
        mark = min(chevron, shaft)
        c = mix((60, 52, 110), (255, 255, 255), clamp01(0.5 - mark))
        return (*c, 230 * clamp01(0.5 - disc))

    return size, size, pixel


def panel_button():
    """The main menu's buttons: a soft lavender capsule with a light rim."""
    w, h = 256, 80

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, w / 2, h / 2, w / 2 - 3, h / 2 - 3, 36)
        c = mix((120, 104, 210), (70, 58, 150), py / h)
        c = mix(c, (230, 224, 255), smooth(-6, -2, d))
        return (*c, 240 * clamp01(0.5 - d))

    return w, h, pixel


def vignette():
    size = 256

    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(u, v) / math.sqrt(2)
        return (8, 6, 24, 255 * (0.55 + 0.4 * smooth(0.3, 1.0, r)))

    return size, size, pixel


def finger_icon():
    """The index-finger choice: a hand's pointing finger over a ring where it taps."""
    size = 256

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, 128, 128, 120, 120, 40)
        c = mix((92, 78, 180), (54, 44, 120), py / size)
        tap = abs(math.hypot(px - 128, py - 70) - 30) - 4
        finger = rounded_box(px, py, 128, 130, 16, 46, 16)
        palm = rounded_box(px, py, 128, 196, 44, 34, 20)
        hand = min(finger, palm)
        c = mix(c, (255, 230, 200), clamp01(0.5 - hand))
        c = mix(c, (214, 206, 255), clamp01(0.5 - tap))
        c = mix(c, (230, 224, 255), smooth(-6, -2, d))
        return (*c, 245 * clamp01(0.5 - d))

    return size, size, pixel


def stick_icon():
    """The on-screen controller choice: a stick's ring and knob and a round button."""
    size = 256

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, 128, 128, 120, 120, 40)
        c = mix((92, 78, 180), (54, 44, 120), py / size)
        ring = abs(math.hypot(px - 90, py - 140) - 50) - 5
        knob = math.hypot(px - 100, py - 130) - 24
        button = math.hypot(px - 190, py - 110) - 22
        c = mix(c, (214, 206, 255), clamp01(0.5 - ring))
        c = mix(c, (255, 255, 255), clamp01(0.5 - knob))
        c = mix(c, (255, 200, 120), clamp01(0.5 - button))
        c = mix(c, (230, 224, 255), smooth(-6, -2, d))
        return (*c, 245 * clamp01(0.5 - d))

    return size, size, pixel


def pad_picture():
    """The pad's controls: a pad outline with its sticks and the four face buttons."""
    w, h = 512, 320

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        body = min(rounded_box(px, py, 256, 150, 170, 80, 70),
                   math.hypot(px - 130, py - 210) - 70, math.hypot(px - 382, py - 210) - 70)
        c, a = (0, 0, 0), 0.0
        if body < 0.5:
            c, a = mix((200, 196, 230), (130, 124, 180), py / h), clamp01(0.5 - body)
            for sx, sy in ((170, 190), (320, 190)):
                s = math.hypot(px - sx, py - sy) - 24
                c = mix(c, (60, 56, 90), clamp01(0.5 - s))
            for bx, by, col in ((380, 100, (120, 200, 120)), (410, 130, (220, 90, 90)), (350, 130, (90, 140, 230)),
                                (380, 160, (230, 200, 80))):
                b = math.hypot(px - bx, py - by) - 12
                c = mix(c, col, clamp01(0.5 - b))
            cross = min(rounded_box(px, py, 132, 130, 30, 9, 3), rounded_box(px, py, 132, 130, 9, 30, 3))
            c = mix(c, (60, 56, 90), clamp01(0.5 - cross))
        return (*c, 255 * a)

    return w, h, pixel


def load_frame():
    """The loading bar's frame: a thin light rim around a dark, slightly see-through groove the bar fills."""
    w, h = 512, 40

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2)
        rim = abs(d + 2.5) - 1.6
        groove = mix((20, 16, 44), (44, 36, 86), py / h)
        c = mix(groove, (226, 218, 255), clamp01(0.5 - rim))
        inside = clamp01(0.5 - d)
        alpha = max(120 * inside * clamp01(-d - 3), 250 * clamp01(0.5 - rim))
        return (*c, alpha)

    return w, h, pixel


def load_bar():
    """What fills the frame as the next scene loads: a lavender glow warming to gold toward its end, a soft
    highlight along its top and a few specks of dream dust. It is shown cropped (only its loaded part), so its ends
    sit inside the frame's groove."""
    w, h = 512, 40
    rng = random.Random(7)
    specks = [(rng.random() * w, 10 + rng.random() * (h - 20), 0.6 + rng.random() * 1.2) for _ in range(28)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, w / 2, h / 2, w / 2 - 6, h / 2 - 6, h / 2 - 6)
        c = mix((122, 102, 226), (255, 206, 128), smooth(0.1, 1.0, px / w))
        c = mix(c, (255, 250, 240), 0.45 * smooth(0.55, 0.0, abs(py - h * 0.34) / (h * 0.5)))
        for sx, sy, r in specks:
            c = mix(c, (255, 255, 255), 0.8 * clamp01(1.0 - math.hypot(px - sx, py - sy) / r))
        return (*c, 245 * clamp01(0.5 - d))

    return w, h, pixel


def clear():
    """Fully transparent: the background of the screens' invisible buttons (a button without one draws a frame)."""
    return 4, 4, lambda x, y: (0, 0, 0, 0)


def look(make, kind):
    """A button's hover or pressed look made from its normal one: under the mouse it lights up, pressed it sinks a
    little (drawn 8 % smaller) and warms, so neither reads as disabled."""

    def made():
        w, h, pixel = make()

        def lit(x, y):
            r, g, b, a = pixel(x, y)
            return (*mix((r, g, b), (255, 255, 255), 0.3), min(255, a * 1.08))

        def pressed(x, y):
            sx = (x + 0.5 - w / 2) / 0.92 + w / 2 - 0.5
            sy = (y + 0.5 - h / 2) / 0.92 + h / 2 - 0.5
            if not (0 <= sx <= w - 1 and 0 <= sy <= h - 1):
                return (0, 0, 0, 0)
            r, g, b, a = pixel(sx, sy)
            return (*mix((r, g, b), (255, 214, 150), 0.25), a)

        return w, h, lit if kind == "Hover" else pressed

    return made


BUTTONS = {
    "ArrowLeft": lambda: arrow(True),
    "ArrowRight": lambda: arrow(False),
    "BackButton": back_button,
    "IndexFinger": finger_icon,
    "OnscreenController": stick_icon,
}

PICTURES = {
    "Clear": clear,
    "World1Normal": lambda: world_tile("roofs", False, False, 1),
    "World1NormalLocked": lambda: world_tile("roofs", False, True, 1),
    "World2Normal": lambda: world_tile("harbour", False, False, 2),
    "World2NormalLocked": lambda: world_tile("harbour", False, True, 2),
    "World1Nightmare": lambda: world_tile("roofs", True, False, 3),
    "World1NightmareLocked": lambda: world_tile("roofs", True, True, 3),
    "World2Nightmare": lambda: world_tile("harbour", True, False, 4),
    "World2NightmareLocked": lambda: world_tile("harbour", True, True, 4),
    "LevelFrames": level_frames,
    "ArrowLeft": lambda: arrow(True),
    "ArrowRight": lambda: arrow(False),
    "BackButton": back_button,
    "PanelButton": panel_button,
    "Vignette": vignette,
    "LoadFrame": load_frame,
    "LoadBar": load_bar,
    "IndexFinger": finger_icon,
    "OnscreenController": stick_icon,
    "PadControls": pad_picture,
}
for _name, _make in BUTTONS.items():
    for _kind in ("Hover", "Pressed"):
        PICTURES[_name + _kind] = look(_make, _kind)

# Pictures the retained UI shows as sprites.
SPRITE_PICTURES = ["PanelButton", "BackButton", "ArrowLeft", "ArrowRight", "Vignette"]


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    only = set(sys.argv[1:])
    for name, make in sorted(PICTURES.items()):
        if only and name not in only:
            continue
        width, height, pixel = make()
        write_png(os.path.join(OUT, name + ".png"), width, height, pixel)
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png")))
    for name in SPRITE_PICTURES:
        with open(os.path.join(SPRITES, name + ".yaml"), "w") as f:
            f.write("# The main menu's picture %s (tools/make-menu-art.py).\ntype: Sprite\n"
                    "texture: {resource: Textures/Menu/%s}\npixelsPerUnit: 100\n" % (name, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
