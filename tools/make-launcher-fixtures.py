#!/usr/bin/env python3
"""Writes the media files of the launcher's test content tree (tests/data/launcher/v2/): small PNG pictures in
plain colours with a stripe (so a decoded picture can be told from another), a short WAV tone and the same tone as
Ogg Vorbis, and a tiny film whose picture is larger than a stream may be. The documents and the sheet beside them
are written by hand. The same input always gives the same files.

    tools/make-launcher-fixtures.py
Needs python3, oggenc (vorbis-tools) and ffmpeg; tools/setup.sh installs them.
"""

import math
import os
import struct
import subprocess
import tempfile
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "launcher", "v2")

# path below v2 -> (width, height, colour)
PICTURES = {
    "icons/video.png": (8, 8, (240, 60, 60)),
    "icons/link.png": (8, 8, (60, 60, 240)),
    "icons/play-store.png": (8, 8, (60, 200, 60)),
    "ulorra/logo.png": (32, 16, (250, 220, 80)),
    "ulorra/bg.png": (64, 36, (40, 30, 90)),
    "ulorra/thumb.png": (16, 9, (120, 90, 200)),
    "ulorra/sheet.png": (32, 8, (255, 255, 255)),
    "other/thumb.png": (16, 9, (200, 120, 40)),
    "news/a/t.png": (16, 9, (30, 160, 160)),
    "news/b/t.png": (16, 9, (160, 30, 160)),
}


def png(width, height, colour):
    """An RGBA picture: the colour, with the top row white."""
    rows = b""
    for y in range(height):
        pixel = bytes((255, 255, 255, 255)) if y == 0 else bytes(colour) + b"\xff"
        rows += b"\x00" + pixel * width

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def tone(path, seconds=0.25, rate=22050, pitch=440.0):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        frames = b"".join(
            struct.pack("<h", int(8000 * math.sin(2 * math.pi * pitch * i / rate))) for i in range(int(seconds * rate)))
        out.writeframes(frames)


def main():
    for name, (w, h, colour) in PICTURES.items():
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(w, h, colour))
    tone(os.path.join(ROOT, "news", "b", "jingle.wav"))
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "theme.wav")
        tone(wav, seconds=0.5, pitch=330.0)
        subprocess.run(["oggenc", "--quiet", "-q", "2", "--serial", "7", "-o",
                        os.path.join(ROOT, "ulorra", "theme.ogg"), wav], check=True)
    # 4000 x 2400 in one plain colour: a few hundred bytes, but more pixels than a stream may have.
    huge = os.path.join(ROOT, "news", "huge", "huge.webm")
    os.makedirs(os.path.dirname(huge), exist_ok=True)
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=c=0x336699:s=4000x2400:d=0.2:r=10",
                    "-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "50", "-pix_fmt", "yuv420p", "-fflags", "+bitexact",
                    "-flags:v", "+bitexact", huge], check=True)


if __name__ == "__main__":
    main()
