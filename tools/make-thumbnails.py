#!/usr/bin/env python3
"""Takes the level selection's thumbnails: a screenshot of each level scene made by tools/make-levels.py (the game's
--screenshot mode, offscreen), shrunk to 256 x 144 into assets/resources/Thumbnails/<scene>.png; then puts each
world's thumbnails together into the level selection's picture sheet, assets/resources/Textures/Menu/LevelsWorld<n>.png
(4 x 4 square cells of 256 pixels, the levels in order from the top left, each thumbnail whole in the middle of its
cell with its top and bottom rows drawn out to fill it, the corners cut round to the button's frame). The HARD worlds
play the same scenes and show the same sheets.

    tools/make-thumbnails.py [--build build] [--frames 350] [scene ...]
    tools/make-thumbnails.py --sheets-only      # only put the committed thumbnails together again
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYOUTS = os.path.join(ROOT, "tools", "levels")
OUT = os.path.join(ROOT, "assets", "resources", "Thumbnails")
FACTOR = 5  # 1280 x 720 -> 256 x 144


def ReadPng(path):
    """The pixels of an 8-bit RGB or RGBA PNG without interlacing (what the screenshot mode writes), as rows of
    RGB bytes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB/RGBA PNGs without interlacing are read" % path)
    channels = 4 if color == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    rgb = [bytes(r) if channels == 3 else bytes(b for i, b in enumerate(r) if i % 4 != 3) for r in rows]
    return width, height, rgb


def Shrink(width, height, rows, factor):
    """Each output pixel is the mean of a factor x factor block."""
    out_w, out_h = width // factor, height // factor
    out = []
    for oy in range(out_h):
        sums = [0] * (out_w * 3)
        for y in range(oy * factor, oy * factor + factor):
            row = rows[y]
            for ox in range(out_w):
                base = ox * factor * 3
                for dx in range(factor):
                    i = base + dx * 3
                    sums[ox * 3] += row[i]
                    sums[ox * 3 + 1] += row[i + 1]
                    sums[ox * 3 + 2] += row[i + 2]
        n = factor * factor
        out.append(bytes((s + n // 2) // n for s in sums))
    return out_w, out_h, out


def WritePng(path, width, height, rows, alpha=False):
    """Rows of RGB bytes, or RGBA bytes with alpha."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


SHEETS = os.path.join(ROOT, "assets", "resources", "Textures", "Menu")
CELL = 256
# The level selection's worlds: the scenes whose names start with the prefix, in name order. The HARD worlds play
# the same scenes, and the main menu shows them these same sheets.
SHEET_WORLDS = {"LevelsWorld1": "W1 ", "LevelsWorld2": "W2 "}
EMPTY_CELL = bytes(4) * CELL
# The level button's frame (make-menu-art.py's level_frames): a rounded square 6 pixels in from the cell's edge with
# corners of 26; the picture is cut to its outer edge so no square corner shows behind it.
FRAME_INSET, FRAME_RADIUS = 6, 26


def CellAlpha():
    half = CELL / 2.0 - FRAME_INSET
    out = []
    for y in range(CELL):
        line = bytearray()
        for x in range(CELL):
            qx = abs(x + 0.5 - CELL / 2.0) - half + FRAME_RADIUS
            qy = abs(y + 0.5 - CELL / 2.0) - half + FRAME_RADIUS
            d = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5 + min(max(qx, qy), 0.0) - FRAME_RADIUS
            line.append(int(round(255 * max(0.0, min(1.0, 0.5 - d)))))
        out.append(bytes(line))
    return out


def Cell(path, alpha):
    """A thumbnail in a square cell: centred, its first and last rows repeated above and below it, cut round."""
    w, h, rows = ReadPng(path)
    if w != CELL or h > CELL:
        raise ValueError("%s: a thumbnail is %d pixels wide and at most as high" % (path, CELL))
    top = (CELL - h) // 2
    rgb = [rows[0]] * top + rows + [rows[-1]] * (CELL - h - top)
    return [bytes(v for x in range(CELL) for v in (*line[3 * x:3 * x + 3], cut[x])) for line, cut in zip(rgb, alpha)]


def WriteSheets():
    scenes = sorted(f[:-len(".png")] for f in os.listdir(OUT) if f.endswith(".png"))
    for sheet, prefix in sorted(SHEET_WORLDS.items()):
        levels = [s for s in scenes if s.startswith(prefix)]
        if len(levels) > 16:
            raise ValueError("%s: more than 16 levels" % sheet)
        alpha = CellAlpha()
        cells = [Cell(os.path.join(OUT, s + ".png"), alpha) for s in levels]
        rows = []
        for r in range(4):
            for y in range(CELL):
                rows.append(b"".join(cells[r * 4 + c][y] if r * 4 + c < len(cells) else EMPTY_CELL for c in range(4)))
        target = os.path.join(SHEETS, sheet + ".png")
        WritePng(target, 4 * CELL, 4 * CELL, rows, alpha=True)
        print("wrote %s" % os.path.relpath(target, ROOT))


def main():
    parser = argparse.ArgumentParser(description="Takes the level thumbnails.")
    parser.add_argument("scenes", nargs="*")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--frames", type=int, default=350)
    parser.add_argument("--sheets-only", action="store_true", help="only put the thumbnails together per world")
    args = parser.parse_args()
    if args.sheets_only:
        WriteSheets()
        return 0
    scenes = args.scenes or sorted(f[:-len(".level")] for f in os.listdir(LAYOUTS) if f.endswith(".level"))
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"),
               SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"), ALSOFT_DRIVERS="null")
    os.makedirs(OUT, exist_ok=True)
    failed = 0
    with tempfile.TemporaryDirectory() as data:
        for scene in scenes:
            shot = os.path.join(data, "shot.png")
            run = subprocess.run([os.path.join(args.build, "ulorra"), "--scene", scene, "--screenshot", shot,
                                  "--frames", str(args.frames), "--data-dir", data],
                                 env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0 or not os.path.exists(shot):
                print("make-thumbnails: no screenshot of %r: %s" % (scene, run.stderr.strip()[-300:]), file=sys.stderr)
                failed += 1
                continue
            w, h, rows = Shrink(*ReadPng(shot), FACTOR)
            target = os.path.join(OUT, scene + ".png")
            WritePng(target, w, h, rows)
            os.remove(shot)
            print("wrote %s" % os.path.relpath(target, ROOT))
    WriteSheets()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
