#!/usr/bin/env python3
"""Writes the launcher's content tree that the game ships (assets/launcher/v2/): the root document, the text
sheet, the home game "ulorra" with its background, logo, thumbnail, colour and music, its news items and the
link icons. The default build points the launcher at this folder, so it shows on every start without a network.
The same input always gives the same files.

    tools/make-launcher-content.py
Needs python3 and oggenc (vorbis-tools); tools/setup.sh installs them.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets", "launcher", "v2")

def clamp01(v):
    return max(0.0, min(1.0, v))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def png_rgba(width, height, pixel):
    """A picture from pixel(x, y) -> (r, g, b, a) in 0..1."""
    import zlib

    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows += bytes((int(clamp01(r) * 255 + 0.5), int(clamp01(g) * 255 + 0.5), int(clamp01(b) * 255 + 0.5),
                           int(clamp01(a) * 255 + 0.5)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def night_sky(width, height, seed, top=(0.05, 0.06, 0.20), bottom=(0.32, 0.18, 0.42)):
    """A dream sky: a gradient, stars, a moon's glow and soft cloud hills."""
    rng = random.Random(seed)
    stars = {(rng.randrange(width), rng.randrange(int(height * 0.7))): rng.uniform(0.4, 1.0)
             for _ in range(width * height // 350)}
    moon = (width * 0.78, height * 0.28, height * 0.11)

    def pixel(x, y):
        t = y / max(1, height - 1)
        c = mix(top, bottom, t)
        d = math.hypot(x - moon[0], y - moon[1])
        glow = clamp01(1.0 - d / (moon[2] * 4.0)) ** 2 * 0.35
        c = mix(c, (0.95, 0.90, 0.70), glow)
        if d < moon[2]:
            c = (0.98, 0.95, 0.80)
        if (x, y) in stars:
            c = mix(c, (1, 1, 1), stars[(x, y)])
        for k, (amp, base, shade) in enumerate(((0.05, 0.80, 0.22), (0.04, 0.88, 0.30))):
            hill = height * (base + amp * math.sin(x / width * math.pi * (3 + k) + k))
            if y > hill:
                c = mix((0.20 + shade, 0.16 + shade, 0.38 + shade), c, 0.15)
        return c + (1.0,)

    return png_rgba(width, height, pixel)


def logo(width, height):
    """The game's emblem: a crescent moon cradling a small cloud, on a transparent ground."""
    cx, cy, r = width * 0.5, height * 0.5, height * 0.42

    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        inner = math.hypot(x - (cx + r * 0.45), y - (cy - r * 0.25))
        a = clamp01(r - d + 0.5) * clamp01(inner - r * 0.85 + 0.5)
        colour = (1.0, 0.88, 0.45)
        # the cloud: three overlapping discs under the moon's hollow
        for ox, oy, rr in ((0.15, 0.35, 0.28), (0.42, 0.30, 0.32), (0.68, 0.38, 0.25)):
            dc = math.hypot(x - (cx - r * 0.4 + ox * r * 1.6), y - (cy + oy * r))
            cloud = clamp01(rr * r - dc + 0.5)
            if cloud > 0:
                colour = mix(colour, (0.92, 0.93, 1.0), cloud)
                a = max(a, cloud)
        return colour + (a,)

    return png_rgba(width, height, pixel)


def icon(kind, size=32):
    """Small white glyphs: a play triangle (video), an arrow (link), a bag (store)."""
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        on = False
        if kind == "video":
            on = 0.3 < u < 0.75 and abs(v - 0.5) < (0.75 - u) * 0.9
        elif kind == "link":
            on = (abs(u - v) < 0.08 and 0.25 < u < 0.75) or (0.55 < u < 0.78 and 0.22 < v < 0.3) or \
                 (0.7 < u < 0.78 and 0.22 < v < 0.45)
        else:
            on = 0.25 < u < 0.75 and 0.4 < v < 0.8 or (abs(math.hypot(u - 0.5, v - 0.4) - 0.14) < 0.04 and v < 0.4)
        return (1, 1, 1, 1.0 if on else 0.0)

    return png_rgba(size, size, pixel)


def theme(path, seconds=8.0, rate=22050):
    """A slow, quiet arpeggio over a held chord: the home game's music, looped by the launcher."""
    notes = [220.0, 277.18, 329.63, 415.30]
    step = seconds / 16
    frames = bytearray()
    for i in range(int(seconds * rate)):
        t = i / rate
        pad = sum(math.sin(2 * math.pi * f * 0.5 * t) for f in notes[:3]) / 3 * 0.25
        n = int(t / step)
        local = t - n * step
        bell = math.sin(2 * math.pi * notes[n % 4] * 2 * t) * math.exp(-local * 3.0) * 0.35
        # fade the loop's ends so it joins without a click
        edge = clamp01(min(t, seconds - t) / 0.05)
        frames += struct.pack("<h", int(9000 * (pad + bell) * edge))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


FILES = {
    "content.yml": """# The launcher's content as the game ships it: the home game and the shared assets.
games: [ulorra]
assets:
  localizationsPath: loc.csv
  icons:
    video: icons/video.png
    link: icons/link.png
    play-store: icons/play-store.png
""",
    "loc.csv": """# The launcher's texts; the next line only fixes the separator.
key;en;de;fr;es
lang;en;de;fr;es
start;Start;Los;Jouer;Jugar
news;News;Neuigkeiten;Actualités;Noticias
our-games;Our games;Unsere Spiele;Nos jeux;Nuestros juegos
ulorra-title;Ulorra;Ulorra;Ulorra;Ulorra
ulorra-body;Guide Rir across the dreams;Führe Rir durch die Träume;Guidez Rir à travers les rêves;Guía a Rir por los sueños
hard-title;Hard dreams;Schwere Träume;Rêves difficiles;Sueños difíciles
hard-body;Two worlds again, with keys to find;Zwei Welten noch einmal, mit Schlüsseln;Deux mondes encore, avec des clés;Dos mundos otra vez, con llaves
credits-title;Thank you for playing;Danke fürs Spielen;Merci d'avoir joué;Gracias por jugar
""",
    "ulorra/content.yml": """# The home game: the variant a build that hosts the game chooses, and one for the others.
- tag: home
  color: "#7A5CFF"
  logo: logo.png
  background: background.png
  thumbnail: thumbnail.png
  music: theme.ogg
  text: [ulorra-title, ulorra-body]
  children: [news/hard-dreams, news/thanks]
- thumbnail: thumbnail.png
  text: [ulorra-title, ulorra-body]
""",
    "news/hard-dreams/content.yml": """- thumbnail: thumbnail.png
  text: [hard-title, hard-body]
  link: "https://corvane.invalid/ulorra/hard"
""",
    "news/thanks/content.yml": """- thumbnail: thumbnail.png
  text: [credits-title]
  link: "https://corvane.invalid/ulorra"
""",
}


def main():
    for name, text in FILES.items():
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    pictures = {
        "ulorra/background.png": night_sky(480, 270, 1),
        "ulorra/thumbnail.png": night_sky(160, 90, 1),
        "ulorra/logo.png": logo(384, 160),
        "news/hard-dreams/thumbnail.png": night_sky(160, 90, 2, top=(0.25, 0.05, 0.10), bottom=(0.55, 0.25, 0.20)),
        "news/thanks/thumbnail.png": night_sky(160, 90, 3, top=(0.04, 0.18, 0.20), bottom=(0.20, 0.45, 0.40)),
        "icons/video.png": icon("video"),
        "icons/link.png": icon("link"),
        "icons/play-store.png": icon("store"),
    }
    for name, data in pictures.items():
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "theme.wav")
        theme(wav)
        subprocess.run(["oggenc", "--quiet", "-q", "1", "--serial", "11", "-o",
                        os.path.join(ROOT, "ulorra", "theme.ogg"), wav], check=True)


if __name__ == "__main__":
    main()
