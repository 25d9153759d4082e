#!/usr/bin/env python3
"""Generates the stand-in textures under assets/resources/Textures/ (committed output).

Every picture is made here from shapes, gradients and seeded noise, so running the script again gives the same
bytes. Only the standard library is used: PNG files are written with zlib and struct.
"""
import math
import os
import random
import struct
import sys
import zlib

TAU = 2.0 * math.pi

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Textures")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def noise_grid(size, seed, cells):
    """Smooth value noise in 0..1 that tiles over `size` pixels."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x / size * cells, y / size * cells
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return top * (1 - ty) + bottom * ty

    return at


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def tile(base, edge, seed):
    """A floor tile: a soft stone face with a bevelled rim and a thin groove at the border."""
    size = 64
    fine, coarse = noise_grid(size, seed, 16), noise_grid(size, seed + 1, 4)

    def pixel(x, y):
        d = min(x, y, size - 1 - x, size - 1 - y)
        n = 0.75 * coarse(x, y) + 0.25 * fine(x, y)
        c = mix(base, edge, 0.35 * n)
        if d < 1:
            c = mix(c, (40, 40, 55), 0.7)
        elif d < 4:
            # Light catches the top-left bevel, the bottom-right one falls in shade.
            lit = 1.15 if d in (x, y) else 0.8
            c = tuple(v * lit for v in c)
        return (*c, 255)

    return size, size, pixel


def block():
    """A dream block: rounded lavender panel with a lighter inset and a star mark."""
    size = 64
    n = noise_grid(size, 7, 8)

    def pixel(x, y):
        d = min(x, y, size - 1 - x, size - 1 - y)
        c = mix((132, 112, 196), (156, 138, 214), n(x, y))
        if d < 2:
            c = (84, 68, 140)
        elif d < 8:
            c = tuple(v * 0.9 for v in c)
        # A four-pointed star in the middle.
        dx, dy = abs(x - 31.5), abs(y - 31.5)
        if dx * dy < 18 and dx + dy < 14:
            c = mix(c, (250, 236, 160), 0.85)
        return (*c, 255)

    return size, size, pixel


def quilt():
    """The bed's quilt: patchwork squares with stitched seams."""
    size = 64
    colours = [(214, 96, 108), (244, 214, 140), (120, 168, 214), (246, 240, 228)]

    def pixel(x, y):
        cx, cy = x // 16, y // 16
        c = colours[(cx + 2 * cy) % 4]
        lx, ly = x % 16, y % 16
        if lx in (0, 15) or ly in (0, 15):
            c = mix(c, (90, 70, 80), 0.45)
        elif (lx == 2 or ly == 2 or lx == 13 or ly == 13) and (x + y) % 3 == 0:
            c = mix(c, (255, 255, 255), 0.5)
        return (*c, 255)

    return size, size, pixel


def wood():
    """Warm planks for the bed frame."""
    size = 64
    n = noise_grid(size, 11, 8)

    def pixel(x, y):
        plank = y // 16
        grain = math.sin((x + plank * 13) * 0.35 + 6 * n(x, y)) * 0.5 + 0.5
        c = mix((138, 88, 52), (176, 120, 74), grain * 0.6 + 0.2 * plank % 2)
        if y % 16 == 0:
            c = (92, 58, 36)
        return (*c, 255)

    return size, size, pixel


def pyjamas():
    """Rir's pyjamas: soft blue stripes with small stars."""
    size = 64

    def pixel(x, y):
        c = (118, 150, 220) if (x // 8) % 2 == 0 else (214, 226, 248)
        if (x % 16, y % 16) in ((11, 4), (12, 4), (11, 5), (12, 5), (3, 12), (4, 12), (3, 13), (4, 13)):
            c = (250, 230, 140)
        return (*c, 255)

    return size, size, pixel


def fur():
    """Deriz's fur: warm orange with darker tufts."""
    size = 64
    n, fine = noise_grid(size, 21, 6), noise_grid(size, 22, 32)

    def pixel(x, y):
        t = 0.6 * n(x, y) + 0.4 * fine(x, y)
        c = mix((236, 148, 64), (190, 96, 40), t)
        return (*c, 255)

    return size, size, pixel


def blob():
    """The soft round shadow projectors throw under characters (alpha only)."""
    size = 64

    def pixel(x, y):
        r = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
        a = 0 if r >= 1 else 200 * (1 - r * r) ** 2
        return (0, 0, 0, a)

    return size, size, pixel


def sparkle():
    """A glow for additive effects: bright centre, soft falloff, four rays."""
    size = 64

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(dx, dy)
        glow = max(0.0, 1 - r) ** 3
        rays = max(0.0, 1 - r) * (max(0.0, 1 - abs(dx) * 12) + max(0.0, 1 - abs(dy) * 12)) * 0.6
        v = min(1.0, glow + rays)
        return (255 * v, 240 * v, 200 * v, 255 * v)

    return size, size, pixel


def portal():
    """A swirl for the portals."""
    size = 64

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r, a = math.hypot(dx, dy), math.atan2(dy, dx)
        s = math.sin(a * 3 + r * 10) * 0.5 + 0.5
        c = mix((70, 40, 150), (120, 220, 240), s * (1 - min(r, 1)))
        alpha = 255 if r < 0.95 else 255 * max(0.0, (1 - r) / 0.05)
        return (*c, alpha)

    return size, size, pixel


def dog_fur():
    """A dog's coat: sandy brown with darker patches."""
    size = 64
    n, fine = noise_grid(size, 31, 4), noise_grid(size, 32, 24)

    def pixel(x, y):
        patch = 1.0 if n(x, y) > 0.62 else 0.0
        c = mix((196, 150, 96), (104, 70, 44), patch * 0.85)
        c = mix(c, (60, 40, 28), 0.25 * fine(x, y))
        return (*c, 255)

    return size, size, pixel


def clock_face():
    """An alarm clock's dial: cream face, twelve ticks, two black hands at ten past ten, a brass rim."""
    size = 128

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(dx, dy)
        if r > 0.96:
            return (0, 0, 0, 0)
        if r > 0.86:
            return (*mix((214, 170, 70), (150, 108, 40), (r - 0.86) / 0.1), 255)
        a = math.atan2(dx, -dy)  # 0 at twelve, clockwise
        ink = (30, 28, 36)
        step = TAU / 12
        k = round(a / step)
        if 0.66 < r < 0.8 and abs(a - k * step) * r < (0.035 if k % 3 == 0 else 0.018):
            return (*ink, 255)
        for angle, length, width in ((TAU * 10 / 12 + TAU / 144, 0.45, 0.045), (TAU * 2 / 12, 0.68, 0.03)):
            hx, hy = math.sin(angle), -math.cos(angle)
            along = dx * hx + dy * hy
            across = abs(dx * hy - dy * hx)
            if -0.05 < along < length and across < width:
                return (*ink, 255)
        if r < 0.06:
            return (200, 40, 40, 255)
        return (*mix((250, 244, 224), (226, 216, 190), r), 255)

    return size, size, pixel


def whale_skin():
    """The whale train's hide: deep blue on top fading to a pale belly, with soft lighter spots."""
    size = 64
    n = noise_grid(size, 41, 8)

    def pixel(x, y):
        t = y / (size - 1)
        c = mix((52, 92, 150), (178, 204, 226), max(0.0, t - 0.45) / 0.55)
        if n(x, y) > 0.7:
            c = mix(c, (210, 228, 240), 0.35)
        return (*c, 255)

    return size, size, pixel


def rails():
    """One cell of track seen from above: two wooden sleepers under two steel rails running along x."""
    size = 64
    grain = noise_grid(size, 51, 16)

    def pixel(x, y):
        # Rails run left to right (along u); sleepers cross them.
        for centre in (18, 46):
            if abs(y - centre) <= 2:
                return (*mix((206, 210, 220), (120, 124, 136), abs(y - centre) / 2.5), 255)
        if (x % 32) in range(6, 20) and 8 <= y <= 56:
            return (*mix((122, 82, 50), (92, 60, 36), grain(x, y)), 255)
        return (*mix((150, 140, 128), (120, 112, 100), grain(x * 2 % size, y)), 255)

    return size, size, pixel


def manhole():
    """A manhole seen from above: an iron rim round a dark, deep opening."""
    size = 64

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(dx, dy)
        if r > 0.98:
            return (0, 0, 0, 0)
        if r > 0.78:
            stud = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 16)
            return (*mix((70, 74, 82), (110, 114, 124), stud * (1 - abs(r - 0.88) / 0.1)), 255)
        return (*mix((8, 8, 16), (28, 26, 40), r / 0.78), 255)

    return size, size, pixel


def feathers():
    """A songbird's back: soft overlapping scales of feathers, blue-grey shading to a pale edge."""
    size = 64
    n = noise_grid(size, 31, 8)

    def pixel(x, y):
        row = y // 8
        fx = (x + (4 if row % 2 else 0)) % 8 - 3.5
        fy = y % 8
        edge = math.hypot(fx / 4.0, (fy - 8) / 8.0)
        base = mix((70, 96, 140), (120, 150, 190), min(1.0, edge))
        return (*mix(base, (40, 56, 90), 0.3 * n(x, y)), 255)

    return size, size, pixel


def mussel_shell():
    """A mussel's valve: blue-black with violet growth rings curving out from the hinge at the top."""
    size = 64

    def pixel(x, y):
        dx, dy = (x + 0.5) / size - 0.5, (y + 0.5) / size
        r = math.hypot(dx * 1.6, dy)
        ring = 0.5 + 0.5 * math.cos(r * 38.0)
        c = mix((24, 26, 48), (84, 60, 112), ring * 0.55 * min(1.0, r * 1.4))
        return (*mix(c, (150, 140, 170), max(0.0, r - 0.9) * 2.0), 255)

    return size, size, pixel


def shutter_slats():
    """Painted wooden louvres: green slats with a shadow line under each and a light top edge."""
    width, height = 64, 128
    n = noise_grid(64, 41, 16)

    def pixel(x, y):
        t = (y % 16) / 16.0
        c = (64, 132, 96)
        if t < 0.12:
            c = (120, 186, 146)
        elif t > 0.8:
            c = mix((64, 132, 96), (28, 60, 44), (t - 0.8) / 0.2)
        if x < 4 or x >= width - 4:
            c = (52, 110, 80)
        return (*mix(c, (40, 80, 60), 0.25 * n(x % 64, y % 64)), 255)

    return width, height, pixel


def iris():
    """The menu eye's iris: amber fibres round a black pupil, a dark limbal ring and a highlight."""
    size = 128

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(dx, dy)
        if r > 0.98:
            return (0, 0, 0, 0)
        if math.hypot(dx + 0.32, dy + 0.32) < 0.1:
            return (255, 255, 250, 255)
        if r < 0.3:
            return (12, 10, 16, 255)
        a = math.atan2(dy, dx)
        fibre = 0.5 + 0.5 * math.sin(a * 40.0 + r * 6.0)
        c = mix((214, 150, 40), (120, 70, 20), (r - 0.3) / 0.68)
        c = mix(c, (250, 200, 90), 0.25 * fibre)
        if r > 0.86:
            c = mix(c, (40, 24, 10), (r - 0.86) / 0.12)
        return (*c, 255)

    return size, size, pixel


def touch_ring():
    """The on-screen stick's ring: a soft pale band round a faintly filled middle."""
    size = 128

    def pixel(x, y):
        r = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
        if r > 1.0:
            return (0, 0, 0, 0)
        if r > 0.84:
            edge = 1 - abs(r - 0.92) / 0.08
            return (236, 240, 255, int(90 + 140 * edge))
        return (200, 210, 240, int(40 + 30 * r))

    return size, size, pixel


def touch_knob():
    """The stick's knob: a lit disc, brighter toward its top left."""
    size = 64

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(dx, dy)
        if r > 1.0:
            return (0, 0, 0, 0)
        light = max(0.0, 1 - math.hypot(dx + 0.35, dy - 0.35) / 1.4)
        alpha = 255 if r < 0.94 else int(255 * (1 - (r - 0.94) / 0.06))
        return (*mix((150, 168, 220), (250, 252, 255), light), alpha)

    return size, size, pixel


def touch_button():
    """The interact button: a round pad with a hand-sized dot ring in its middle."""
    size = 96

    def pixel(x, y):
        r = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
        if r > 1.0:
            return (0, 0, 0, 0)
        if r > 0.9:
            return (250, 236, 190, int(255 * (1 - (r - 0.9) / 0.1)))
        if 0.32 < r < 0.44:
            return (255, 248, 225, 235)
        return (*mix((236, 178, 84), (214, 140, 60), r), 220)

    return size, size, pixel


def touch_button_background():
    """What sits behind the touch button: a soft dark halo."""
    size = 96

    def pixel(x, y):
        r = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
        if r > 1.0:
            return (0, 0, 0, 0)
        return (20, 18, 40, int(150 * (1 - r * r)))

    return size, size, pixel


def fan_grille():
    """The fan's housing: brushed blue-grey metal with a round grille of rings and spokes."""
    size = 64
    grain = noise_grid(size, 11, 16)

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r, a = math.hypot(dx, dy), math.atan2(dy, dx)
        metal = mix((120, 140, 160), (170, 188, 205), grain(x, y * 0.2))
        if r > 0.92:
            return (*mix(metal, (80, 92, 110), 0.5), 255)
        ring = abs(math.sin(r * math.pi * 5)) < 0.35
        spoke = abs(math.sin(a * 4)) < 0.12
        hub = r < 0.18
        if ring or spoke or hub:
            return (*metal, 255)
        return (*mix((30, 36, 48), metal, 0.15), 255)

    return size, size, pixel


def wind():
    """A fan's wind: soft white streaks along the picture's height, fading out toward both sides."""
    width, height = 32, 64
    rng = random.Random(12)
    streaks = [(rng.uniform(0.1, 0.9), rng.uniform(0.03, 0.07), rng.uniform(0.0, 1.0)) for _ in range(7)]

    def pixel(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        a = 0.0
        for centre, w, phase in streaks:
            across = math.exp(-((u - centre) / w) ** 2)
            along = 0.5 + 0.5 * math.sin((v * 3 + phase) * 2 * math.pi)
            a += across * (0.35 + 0.65 * along)
        edge = math.sin(u * math.pi)
        return (235, 245, 255, 255 * min(1.0, a * 0.55) * edge)

    return width, height, pixel


def trampoline():
    """A trampoline's mat: deep blue cloth with a light ring of stitching and a red and white rim."""
    size = 64
    cloth = noise_grid(size, 13, 32)

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r, a = math.hypot(dx, dy), math.atan2(dy, dx)
        if r > 0.82:
            band = (int((a + math.pi) / (2 * math.pi) * 16) % 2) == 0
            return (*((225, 60, 60) if band else (245, 240, 235)), 255)
        base = mix((32, 52, 120), (48, 72, 150), cloth(x, y))
        if abs(r - 0.55) < 0.025 and math.sin(a * 24) > -0.2:
            return (*mix(base, (200, 210, 240), 0.8), 255)
        return (*mix(base, (20, 30, 80), max(0.0, r - 0.5)), 255)

    return size, size, pixel


def footprints(turn):
    """A pair of bare footprints for the route preview, walking up the picture. The second foot shows the turn
    the sleepwalker makes on that cell: straight on, a quarter turn right or left, or round to walk back; a
    chevron beyond it points the new way. Indigo with a pale halo, so they read on light and dark floors."""
    size = 128

    def ellipse(px, py, cx, cy, ru, rw, angle):
        # Approximate signed distance in pixels to an ellipse whose long axis ru points along `angle`
        # (0 = up the picture, positive = clockwise).
        c, s_ = math.cos(angle), math.sin(angle)
        dx, dy = px - cx, py - cy
        u = -dy * c + dx * s_
        w = dx * c + dy * s_
        k = math.hypot(u / ru, w / rw)
        return (k - 1) * min(ru, rw)

    def foot(px, py, cx, cy, angle, left):
        # Heel, ball and five toes along the foot's own axis; the big toe on the inner side.
        c, s_ = math.cos(angle), math.sin(angle)
        k = 1.35

        def point(u, w):
            return cx + k * (u * s_ + w * c), cy + k * (-u * c + w * s_)

        side = -1 if left else 1
        d = ellipse(px, py, *point(-9, 0), 7.5 * k, 6 * k, angle)
        d = min(d, ellipse(px, py, *point(4, side * 0.5), 10 * k, 7.5 * k, angle))
        toes = [(15.5, -5.5, 2.9), (17, -1.5, 2.4), (16.5, 2.2, 2.1), (15.2, 5.2, 1.9), (13, 7.6, 1.7)]
        for u, w, r in toes:
            tx, ty = point(u, side * w)
            d = min(d, math.hypot(px - tx, py - ty) - r * k)
        return d

    def segment(px, py, ax, ay, bx, by, width):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - ax - t * vx, py - ay - t * vy) - width

    def chevron(px, py, cx, cy, angle):
        # Two strokes meeting at the tip, pointing along `angle`.
        c, s_ = math.cos(angle), math.sin(angle)
        tip = (cx + 7 * s_, cy - 7 * c)
        arms = []
        for side in (-1, 1):
            back_u, back_w = -5, side * 8
            arms.append((cx + back_u * s_ + back_w * c, cy - back_u * c + back_w * s_))
        return min(segment(px, py, *arms[0], *tip, 2.2), segment(px, py, *arms[1], *tip, 2.2))

    quarter = math.pi / 2
    if turn == "straight":
        shapes = [lambda x, y: foot(x, y, 44, 90, 0, True), lambda x, y: foot(x, y, 84, 50, 0, False),
                  lambda x, y: chevron(x, y, 84, 12, 0)]
    elif turn == "right":
        shapes = [lambda x, y: foot(x, y, 40, 92, 0, True), lambda x, y: foot(x, y, 70, 50, quarter * 0.8, False),
                  lambda x, y: chevron(x, y, 114, 40, quarter)]
    elif turn == "left":
        shapes = [lambda x, y: foot(x, y, 88, 92, 0, False), lambda x, y: foot(x, y, 58, 50, -quarter * 0.8, True),
                  lambda x, y: chevron(x, y, 14, 40, -quarter)]
    else:
        shapes = [lambda x, y: foot(x, y, 40, 58, 0, True), lambda x, y: foot(x, y, 88, 70, math.pi, False),
                  lambda x, y: chevron(x, y, 88, 114, math.pi)]

    core_colour, halo_colour = (72, 56, 168), (214, 206, 255)

    def pixel(x, y):
        d = min(shape(x + 0.5, y + 0.5) for shape in shapes)
        core = max(0.0, min(1.0, 0.5 - d))
        halo = max(0.0, min(1.0, 1 - d / 5.0)) if d > 0 else 1.0
        c = mix(halo_colour, core_colour, core)
        return (*c, max(core * 235, halo * 110))

    return size, size, pixel


# The level HUD's and in-game menu's buttons: a round face with a rim and a soft drop shadow, and a dark glyph made
# of signed-distance shapes (negative inside), antialiased over one pixel.
def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return d


def sd_polygon(points):
    """A convex polygon, corners in order."""
    def d(x, y):
        inside, best = True, 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if ex * (y - ay) - ey * (x - ax) < 0:
                inside = False
        return -best if inside else best
    return d


def sd_arc(cx, cy, r, width, start, end):
    """A ring between the angles start..end (degrees, counter-clockwise on screen, 0 to the right)."""
    def d(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        if (a - start) % 360 <= (end - start) % 360:
            return abs(math.hypot(x - cx, y - cy) - r) - width
        ends = []
        for e in (start, end):
            ex, ey = cx + r * math.cos(math.radians(e)), cy - r * math.sin(math.radians(e))
            ends.append(math.hypot(x - ex, y - ey) - width)
        return min(ends)
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


GLYPH = (72, 52, 112)


def hud_button(glyph, face=(244, 238, 252), rim=(132, 104, 186), size=128):
    c = size / 2.0
    radius = size * 0.44

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = math.hypot(px - c, py - c) - radius
        shadow = max(0.0, min(1.0, 1 - (math.hypot(px - c, py - c - 3) - radius) / 5.0)) * 0.35
        body = max(0.0, min(1.0, 0.5 - d))
        ring = max(0.0, min(1.0, 0.5 - abs(d + 3.5) + 2.5))
        shade = 1.0 - 0.12 * (py / size)
        colour = mix(tuple(v * shade for v in face), rim, ring)
        g = max(0.0, min(1.0, 0.5 - glyph(px, py))) if glyph else 0.0
        colour = mix(colour, GLYPH, g * body)
        alpha = max(body * 255, shadow * 255)
        if body <= 0:
            return (40, 30, 60, alpha)
        return (*colour, alpha)

    return size, size, pixel


def fast_forward():
    return union(sd_polygon([(30, 38), (62, 64), (30, 90)]), sd_polygon([(62, 38), (94, 64), (62, 90)]))


def pause_glyph():
    return union(sd_box(50, 64, 8, 24, 3), sd_box(78, 64, 8, 24, 3))


def play_glyph():
    return sd_polygon([(48, 36), (92, 64), (48, 92)])


def retry_glyph():
    return union(sd_arc(64, 66, 24, 5, 110, 40), sd_polygon([(72, 26), (94, 40), (70, 52)]))


def home_glyph():
    roof = sd_polygon([(64, 30), (96, 60), (32, 60)])
    house = sd_box(64, 74, 22, 18, 2)
    door = sd_box(64, 82, 6, 11)
    return cut(union(roof, house), door)


def speaker(on):
    body = union(sd_box(40, 64, 9, 12, 2), sd_polygon([(44, 52), (66, 34), (66, 94), (44, 76)]))
    if on:
        return union(body, sd_arc(66, 64, 16, 3.5, 315, 45), sd_arc(66, 64, 28, 3.5, 320, 40))
    cross = union(sd_polygon([(74, 50), (78, 46), (98, 78), (94, 82)]), sd_polygon([(94, 46), (98, 50), (78, 82), (74, 78)]))
    return union(body, cross)


def joystick_glyph():
    return union(sd_circle(64, 44, 12), sd_box(64, 66, 4, 14), sd_box(64, 86, 26, 7, 6))


def next_glyph():
    return union(sd_polygon([(38, 36), (78, 64), (38, 92)]), sd_box(88, 64, 6, 28, 2))


def pad_glyph():
    body = sd_box(64, 66, 38, 20, 16)
    holes = union(sd_box(44, 66, 10, 3), sd_box(44, 66, 3, 10), sd_circle(82, 60, 5), sd_circle(92, 72, 5))
    return cut(body, holes)


def rotate_glyph():
    return union(sd_arc(64, 64, 26, 5, 200, 150), sd_polygon([(30, 40), (52, 40), (36, 60)]))


def key_icons():
    """Two icons in one picture: the empty slot on top, the collected golden key below."""
    size = 128

    def key(px, py):
        bow = cut(sd_circle(40, py_base + 32, 18), sd_circle(40, py_base + 32, 8))
        shaft = sd_box(74, py_base + 32, 30, 5)
        bit = union(sd_box(92, py_base + 42, 4, 8), sd_box(80, py_base + 40, 3, 6))
        return union(bow, shaft, bit)(px, py)

    def pixel(x, y):
        nonlocal py_base
        px, py = x + 0.5, y + 0.5
        py_base = 0 if y < 64 else 64
        d = key(px, py)
        if y < 64:  # the empty slot: a faint outline
            edge = max(0.0, min(1.0, 1.5 - abs(d)))
            fill = max(0.0, min(1.0, 0.5 - d))
            return (255, 255, 255, edge * 200 + fill * 50)
        inside = max(0.0, min(1.0, 0.5 - d))
        outline = max(0.0, min(1.0, 0.5 - (d - 2.5)))
        shine = 0.25 * max(0.0, 1 - abs(py - py_base - 26) / 6.0)
        gold = mix((232, 176, 48), (255, 236, 150), shine)
        c = mix((110, 70, 20), gold, inside)
        return (*c, outline * 255)

    py_base = 0
    return size, size, pixel



# The tutorial bubbles: a speech bubble with its tail pointing down at what it explains, and in it a picture of what
# to do with the current input device (the finger's tap, the pad's stick or its south button) or an eye for
# "look out". The accent (the tap's ripples, the pressed button) is warm against the bubble's lilac.
def sd_capsule(ax, ay, bx, by, r):
    def d(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - r
    return d


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def ring(shape, width):
    return lambda x, y: abs(shape(x, y)) - width


ACCENT = (236, 150, 52)


def bubble(glyph, accent=None):
    size = 256
    outline = union(sd_box(128, 112, 108, 90, 42), sd_polygon([(104, 190), (150, 190), (122, 240)]))

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = outline(px, py)
        shadow = max(0.0, min(1.0, 1 - (outline(px - 3, py - 5) + 2) / 8.0)) * 0.3
        body = max(0.0, min(1.0, 0.5 - d))
        rim = max(0.0, min(1.0, 0.5 - abs(d + 4.5) + 3.5))
        c = mix((253, 250, 255), (232, 224, 250), py / size)
        c = mix(c, (132, 104, 186), rim)
        c = mix(c, GLYPH, max(0.0, min(1.0, 0.5 - glyph(px, py))) * body)
        if accent:
            c = mix(c, ACCENT, max(0.0, min(1.0, 0.5 - accent(px, py))) * body)
        if body <= 0:
            return (40, 30, 60, shadow * 255)
        return (*c, max(body, shadow) * 255)

    return size, size, pixel


def tap_glyph():
    """A hand pointing up, its fingertip on the spot."""
    finger = sd_box(118, 104, 13, 36, 13)
    palm = sd_box(134, 160, 34, 30, 16)
    knuckles = union(sd_circle(146, 134, 12), sd_circle(164, 142, 11))
    thumb = sd_capsule(100, 168, 86, 140, 10)
    return union(finger, palm, knuckles, thumb)


def tap_ripples():
    return union(sd_arc(118, 72, 22, 3.5, 25, 155), sd_arc(118, 72, 36, 3.5, 35, 145))


def stick_glyph():
    """A thumbstick from above: its ring, the knob and the four ways it moves."""
    base = ring(sd_circle(128, 112, 50), 4)
    knob = sd_circle(128, 112, 26)
    arrows = union(sd_polygon([(128, 40), (142, 54), (114, 54)]), sd_polygon([(142, 170), (128, 184), (114, 170)]),
                   sd_polygon([(56, 112), (70, 98), (70, 126)]), sd_polygon([(200, 112), (186, 126), (186, 98)]))
    return union(base, knob, arrows)


def button_glyph():
    """The four face buttons; the south one, the action, is lit."""
    return union(ring(sd_circle(128, 70, 17), 3.5), ring(sd_circle(170, 110, 17), 3.5),
                 ring(sd_circle(86, 110, 17), 3.5))


def button_accent():
    return union(sd_circle(128, 152, 20), ring(sd_circle(128, 152, 30), 3))


def look_glyph():
    """An open eye: look out."""
    lens = intersect(sd_circle(128, 178, 106), sd_circle(128, 46, 106))
    pupil = cut(sd_circle(128, 112, 26), sd_circle(138, 102, 7))
    return union(ring(lens, 4.5), pupil)


def night_sky_stars():
    """A level's night sky for the night of a win: deep blue with soft clouds of a lighter blue and stars of a few
    sizes, some warm; it tiles, the sky plane repeats it."""
    size = 256
    rng = random.Random(41)
    stars = [(rng.random() * size, rng.random() * size, 0.6 + rng.random() ** 3 * 1.8, rng.random()) for _ in range(70)]
    haze = noise_grid(size, 42, 4)

    def pixel(x, y):
        c = mix((10, 12, 40), (30, 34, 86), 0.8 * haze(x, y))
        for sx, sy, r, warm in stars:
            dx = min(abs(x + 0.5 - sx), size - abs(x + 0.5 - sx))
            dy = min(abs(y + 0.5 - sy), size - abs(y + 0.5 - sy))
            glow = max(0.0, 1.0 - math.hypot(dx, dy) / r)
            if glow > 0:
                c = mix(c, (255, 236, 196) if warm > 0.8 else (226, 232, 255), glow)
        return (*c, 255)

    return size, size, pixel


def light_beam_glow():
    """The glow of the light beam that falls on Rir's bed when a level is won, on the beam's additive material: strongest
    at the top, where the light comes from, fading toward the bed. Its alpha is the least step above nothing: the
    win view raises the beam's tint alpha far past 1, which this keeps a soft glow."""
    w, h = 4, 64

    def pixel(x, y):
        t = (y + 0.5) / h  # 0 at the top
        v = 1.0 - 0.75 * t * t * (3 - 2 * t)
        return (255 * v, 255 * v, 255 * v, 1)

    return w, h, pixel


def subtitle_backing():
    """The backing behind a subtitle line: a dark, slightly see-through capsule with soft edges. Its round ends are
    drawn from its left and right halves and the middle stretched, so the ends stay round at any length."""
    w, h = 128, 64

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        r = h / 2 - 2
        qx = max(abs(px - w / 2) - (w / 2 - 2 - r), 0)
        d = math.hypot(qx, py - h / 2) - r
        edge = max(0.0, min(1.0, 0.5 - d / 2.5))
        return (16, 12, 38, 190 * edge)

    return w, h, pixel


TEXTURES = {
    "FloorTile": lambda: tile((226, 212, 182), (196, 178, 150), 1),
    "FloorTileNight": lambda: tile((150, 160, 204), (118, 126, 176), 2),
    "Block": block,
    "Quilt": quilt,
    "Wood": wood,
    "Pyjamas": pyjamas,
    "Fur": fur,
    "BlobShadow": blob,
    "Sparkle": sparkle,
    "Portal": portal,
    "DogFur": dog_fur,
    "ClockFace": clock_face,
    "WhaleSkin": whale_skin,
    "Rails": rails,
    "Manhole": manhole,
    "TouchRing": touch_ring,
    "TouchKnob": touch_knob,
    "TouchButton": touch_button,
    "TouchButtonBackground": touch_button_background,
    "FanGrille": fan_grille,
    "Wind": wind,
    "Trampoline": trampoline,
    "FootprintsStraight": lambda: footprints("straight"),
    "FootprintsRight": lambda: footprints("right"),
    "FootprintsLeft": lambda: footprints("left"),
    "FootprintsBack": lambda: footprints("back"),
    "Feathers": feathers,
    "MusselShell": mussel_shell,
    "ShutterSlats": shutter_slats,
    "Iris": iris,
    "NightSkyStars": night_sky_stars,
    "LightBeamGlow": light_beam_glow,
    "HUD/SubtitleBacking": subtitle_backing,
    "HUD/FastForward": lambda: hud_button(fast_forward()),
    "HUD/FastForwardActive": lambda: hud_button(fast_forward(), face=(255, 214, 96), rim=(206, 120, 40)),
    "HUD/Pause": lambda: hud_button(pause_glyph()),
    "HUD/Paused": lambda: hud_button(play_glyph(), face=(255, 214, 96), rim=(206, 120, 40)),
    "HUD/Keys": key_icons,
    "HUD/Rotate": lambda: hud_button(rotate_glyph()),
    "HUD/Retry": lambda: hud_button(retry_glyph()),
    "HUD/MainMenu": lambda: hud_button(home_glyph()),
    "HUD/SoundOn": lambda: hud_button(speaker(True)),
    "HUD/SoundOff": lambda: hud_button(speaker(False)),
    "HUD/Joystick": lambda: hud_button(joystick_glyph()),
    "HUD/NextLevel": lambda: hud_button(next_glyph(), face=(200, 240, 190), rim=(70, 150, 80)),
    "HUD/ShowControls": lambda: hud_button(pad_glyph()),
    "Tutorial/Tap": lambda: bubble(tap_glyph(), tap_ripples()),
    "Tutorial/Stick": lambda: bubble(stick_glyph()),
    "Tutorial/Button": lambda: bubble(button_glyph(), button_accent()),
    "Tutorial/Look": lambda: bubble(look_glyph()),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in sorted(TEXTURES.items()):
        width, height, pixel = make()
        os.makedirs(os.path.dirname(os.path.join(OUT, name)), exist_ok=True)
        write_png(os.path.join(OUT, name + ".png"), width, height, pixel)
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
