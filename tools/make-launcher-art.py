#!/usr/bin/env python3
"""Generates the launcher screen's own stand-in pictures under assets/resources/Textures/Launcher/ and their sprite
records under assets/resources/Sprites/Launcher/ (committed output).

SlotFrame: the rounded frame that lights up round the highlighted item (drawn sliced, its corners kept).
StudioLogo: the studio's mark beside the game grid: a crescent over three rising bars.
Drawn from shapes with the PNG writer of make-textures.py, so a new run gives the same bytes.
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("textures", os.path.join(HERE, "make-textures.py"))
textures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(textures)
write_png = textures.write_png

OUT = os.path.join(HERE, "..", "assets", "resources", "Textures", "Launcher")
SPRITES = os.path.join(HERE, "..", "assets", "resources", "Sprites", "Launcher")


def clamp01(v):
    return max(0.0, min(1.0, v))


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle."""
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def slot_frame():
    size = 64

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, 32, 32, 31, 31, 14)
        # A ring 5 px wide just inside the edge, with a soft glow inwards.
        ring = clamp01(1.0 - abs(d + 3.5) / 2.5)
        glow = clamp01(1.0 + (d + 6.0) / 8.0) * 0.35 if d < -6.0 else 0.0
        a = max(ring, glow) if d < 0.5 else 0.0
        return (255, 255, 255, 255 * a)

    return size, size, pixel


def studio_logo():
    width, height = 290, 150

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        # The crescent: a disc less a shifted disc.
        outer = math.hypot(px - 70, py - 62) - 46
        inner = math.hypot(px - 90, py - 50) - 40
        crescent = clamp01(0.5 - max(outer, -inner))
        # Three bars rising to the right, under the crescent's opening.
        bars = 0.0
        for i, h in enumerate((34, 58, 82)):
            cx = 150 + i * 42
            d = rounded_box(px, py, cx, 126 - h / 2, 14, h / 2, 6)
            bars = max(bars, clamp01(0.5 - d))
        a = max(crescent, bars)
        gold = (255, 214, 130)
        pale = (210, 220, 255)
        c = gold if crescent >= bars else pale
        return (c[0], c[1], c[2], 255 * a)

    return width, height, pixel


PICTURES = {"SlotFrame": (slot_frame, "[16, 16, 16, 16]"), "StudioLogo": (studio_logo, None)}


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    for name, (make, border) in sorted(PICTURES.items()):
        width, height, pixel = make()
        write_png(os.path.join(OUT, name + ".png"), width, height, pixel)
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png")))
        with open(os.path.join(SPRITES, name + ".yaml"), "w") as f:
            f.write("# The launcher screen's picture %s (tools/make-launcher-art.py).\ntype: Sprite\n"
                    "texture: {resource: Textures/Launcher/%s}\npixelsPerUnit: 100\n" % (name, name))
            if border:
                f.write("border: %s\n" % border)
    return 0


if __name__ == "__main__":
    sys.exit(main())
