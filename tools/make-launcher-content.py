#!/usr/bin/env python3
"""Writes the launcher's content tree that the game ships (assets/launcher/v2/): the root document, the text
sheet, the home game "ulorra" with its background, logo, thumbnail, colour, music and particle sheet, its news items (one of them
plays the trailer, tools/make-movies.sh films it) and the icons of the links and of the video viewer's buttons.
The default build points the launcher at this folder, so it shows on every start without a network. It also
writes the launcher's own interface art and sounds below assets/resources/Launcher/: the viewer's stand-in
button icons and spinner, and the sounds of its highlights and clicks. The same input always gives the same files.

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
RESOURCES = os.path.join(HERE, "..", "assets", "resources", "Launcher")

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
    return png_rgba(width, height, sky_pixels(width, height, seed, top, bottom))


def sky_pixels(width, height, seed, top, bottom):
    """The dream sky's colour at (x, y)."""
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

    return pixel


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


def glyph(kind, size=64):
    """The video viewer's button icons, white on a transparent ground, each pixel sampled 3 x 3 times."""
    def inside(u, v):
        if kind == "play":
            return 0.3 < u < 0.78 and abs(v - 0.5) < (0.78 - u) * 0.75
        if kind == "pause":
            return (0.27 < u < 0.43 or 0.57 < u < 0.73) and 0.24 < v < 0.76
        speaker = (0.14 < u < 0.32 and 0.38 < v < 0.62) or (0.32 <= u < 0.5 and abs(v - 0.5) < 0.12 + (u - 0.32) * 1.3)
        if kind == "mute":  # the sound is off: the speaker and a cross
            du, dv = u - 0.73, v - 0.5
            return speaker or (max(abs(du), abs(dv)) < 0.15 and (abs(du - dv) < 0.045 or abs(du + dv) < 0.045))
        if kind == "unmute":  # the sound is on: the speaker and two waves
            r = math.hypot(u - 0.42, v - 0.5)
            wave = u > 0.55 and abs(v - 0.5) < (u - 0.42) * 1.1 and (0.2 < r < 0.26 or 0.33 < r < 0.39)
            return speaker or wave
        if kind == "youtube":  # a screen with a play mark cut out of it
            screen = 0.1 < u < 0.9 and 0.22 < v < 0.78 and not (
                (u < 0.18 or u > 0.82) and (v < 0.3 or v > 0.7) and
                min(math.hypot(u - cu, v - cv) for cu in (0.18, 0.82) for cv in (0.3, 0.7)) > 0.08)
            cut = 0.42 < u < 0.64 and abs(v - 0.5) < (0.64 - u) * 0.7
            return screen and not cut
        if kind == "minimize":  # a chevron pointing down onto a bar
            chevron = abs(u - 0.5) < 0.26 and abs(v - (0.56 - abs(u - 0.5))) < 0.07
            bar = 0.22 < u < 0.78 and 0.7 < v < 0.8
            return chevron or bar
        return False

    def pixel(x, y):
        hits = sum(inside((x + (i + 0.5) / 3) / size, (y + (j + 0.5) / 3) / size) for i in range(3) for j in range(3))
        return (1.0, 1.0, 1.0, hits / 9.0)

    return png_rgba(size, size, pixel)


def spinner(size=96):
    """A ring that fades along its turn: the video viewer's load indicator."""
    c = (size - 1) / 2.0

    def pixel(x, y):
        r = math.hypot(x - c, y - c) / c
        ring = clamp01((0.22 - abs(r - 0.72)) * c * 0.5)
        turn = (math.atan2(y - c, x - c) / (2 * math.pi)) % 1.0
        return (1.0, 1.0, 1.0, ring * (0.12 + 0.88 * turn))

    return png_rgba(size, size, pixel)


def trailer_thumbnail(width=160, height=90):
    """The trailer's news picture: a dream sky with a play mark in a ring over it."""
    sky = sky_pixels(width, height, 4, (0.10, 0.06, 0.25), (0.45, 0.22, 0.40))

    def pixel(x, y):
        u, v = x / width, y / height
        mark = 0.45 < u < 0.58 and abs(v - 0.5) < (0.58 - u) * 1.4
        ring = abs(math.hypot((u - 0.5) * width / height, v - 0.5) - 0.27) < 0.025
        return mix(sky(x, y), (1, 1, 1, 1), 0.9) if mark or ring else sky(x, y)

    return png_rgba(width, height, pixel)


def motes(size=64, columns=4):
    """The landing screen's particle sheet: dream motes in one row of frames (a soft glow, a four-point sparkle, a
    small star, a tiny crescent), pale on a transparent ground."""
    def shape(frame, u, v):
        du, dv = u - 0.5, v - 0.5
        r = math.hypot(du, dv)
        if frame == 0:
            return clamp01(1.0 - r / 0.5) ** 2
        if frame == 1:
            core = clamp01(1.0 - r / 0.12)
            rays = max(clamp01(1.0 - abs(du) / 0.035) * clamp01(1.0 - abs(dv) / 0.45),
                       clamp01(1.0 - abs(dv) / 0.035) * clamp01(1.0 - abs(du) / 0.45))
            return max(core, rays) * clamp01(1.0 - r / 0.5)
        if frame == 2:
            a = math.atan2(dv, du)
            edge = 0.2 + 0.16 * (0.5 + 0.5 * math.cos(5 * a))
            return clamp01((edge - r) * 40.0)
        outer = clamp01((0.32 - r) * 40.0)
        inner = clamp01((math.hypot(du - 0.13, dv + 0.07) - 0.27) * 40.0)
        return outer * inner

    def pixel(x, y):
        frame, fx = divmod(x, size)
        colour = ((1.0, 0.95, 0.80), (0.90, 0.92, 1.0), (1.0, 0.90, 0.60), (1.0, 0.88, 0.55))[frame]
        a = sum(shape(frame, (fx + (i + 0.5) / 3) / size, (y + (j + 0.5) / 3) / size)
                for i in range(3) for j in range(3)) / 9.0
        return colour + (a,)

    return png_rgba(size * columns, size, pixel)


def tone(path, notes, seconds, rate=22050, volume=0.5):
    """A short interface sound: each (start, frequency, length) a soft bell with a quick attack."""
    frames = bytearray()
    for i in range(int(seconds * rate)):
        t = i / rate
        v = 0.0
        for start, freq, length in notes:
            local = t - start
            if 0 <= local < length:
                env = min(1.0, local / 0.004) * math.exp(-local * 6.0 / length)
                v += (math.sin(2 * math.pi * freq * local) + 0.3 * math.sin(4 * math.pi * freq * local)) * env
        frames += struct.pack("<h", int(max(-1.0, min(1.0, v * volume)) * 30000))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


# The launcher's interface sounds: (file, notes, length in seconds).
SOUNDS = [
    ("GameHighlight", [(0.0, 1046.5, 0.09)], 0.12),
    ("NewsHighlight1", [(0.0, 784.0, 0.07)], 0.1),
    ("NewsHighlight2", [(0.0, 830.6, 0.07)], 0.1),
    ("GameSelect", [(0.0, 659.3, 0.14), (0.07, 987.8, 0.2)], 0.3),
    ("NewsSelect", [(0.0, 587.3, 0.14), (0.07, 880.0, 0.2)], 0.3),
    ("ExitLauncher", [(0.0, 523.3, 0.2), (0.08, 659.3, 0.2), (0.16, 784.0, 0.3), (0.24, 1046.5, 0.4)], 0.7),
]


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
    play: icons/play.png
    pause: icons/pause.png
    mute: icons/mute.png
    unmute: icons/unmute.png
    youtube: icons/youtube.png
    minimize: icons/minimize.png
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
trailer-title;Watch the trailer;Sieh dir den Trailer an;Voir la bande-annonce;Mira el tráiler
trailer-body;A night with Rir and Deriz;Eine Nacht mit Rir und Deriz;Une nuit avec Rir et Deriz;Una noche con Rir y Deriz
play;Play;Abspielen;Lecture;Reproducir
pause;Pause;Pause;Pause;Pausa
mute;Sound off;Ton aus;Couper le son;Silenciar
unmute;Sound on;Ton an;Activer le son;Activar el sonido
youtube;Watch online;Online ansehen;Regarder en ligne;Ver en línea
minimize;Close;Schließen;Fermer;Cerrar
""",
    "ulorra/content.yml": """# The home game: the variant a build that hosts the game chooses, and one for the others.
- tag: home
  color: "#7A5CFF"
  logo: logo.png
  background: background.png
  thumbnail: thumbnail.png
  music: theme.ogg
  particles: {texturePath: motes.png, columns: 4}
  text: [ulorra-title, ulorra-body]
  children: [news/trailer, news/hard-dreams, news/thanks]
- thumbnail: thumbnail.png
  text: [ulorra-title, ulorra-body]
""",
    # The trailer plays in the launcher's own viewer (its link is a video); its outside page opens in the browser.
    "news/trailer/content.yml": """- thumbnail: thumbnail.png
  text: [trailer-title, trailer-body]
  link: trailer.webm
  youtube: "https://corvane.invalid/ulorra/trailer"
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
        "ulorra/motes.png": motes(),
        "news/hard-dreams/thumbnail.png": night_sky(160, 90, 2, top=(0.25, 0.05, 0.10), bottom=(0.55, 0.25, 0.20)),
        "news/thanks/thumbnail.png": night_sky(160, 90, 3, top=(0.04, 0.18, 0.20), bottom=(0.20, 0.45, 0.40)),
        "icons/video.png": icon("video"),
        "icons/link.png": icon("link"),
        "icons/play-store.png": icon("store"),
        "news/trailer/thumbnail.png": trailer_thumbnail(),
    }
    for kind in ("play", "pause", "mute", "unmute", "youtube", "minimize"):
        pictures["icons/%s.png" % kind] = glyph(kind)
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
        os.makedirs(os.path.join(RESOURCES, "Sounds"), exist_ok=True)
        for serial, (name, notes, seconds) in enumerate(SOUNDS, start=20):
            wav = os.path.join(work, name + ".wav")
            tone(wav, notes, seconds)
            subprocess.run(["oggenc", "--quiet", "-q", "2", "--serial", str(serial), "-o",
                            os.path.join(RESOURCES, "Sounds", name + ".ogg"), wav], check=True)
    # The viewer's own icons and spinner, shown until the content's icon table has its icons.
    os.makedirs(os.path.join(RESOURCES, "Icons"), exist_ok=True)
    for kind in ("play", "pause", "mute", "unmute", "youtube", "minimize"):
        with open(os.path.join(RESOURCES, "Icons", kind + ".png"), "wb") as out:
            out.write(glyph(kind))
    with open(os.path.join(RESOURCES, "Spinner.png"), "wb") as out:
        out.write(spinner())


if __name__ == "__main__":
    main()
