#!/usr/bin/env python3
"""Takes a level's "mid-play" screenshot: its normal solution played from Deriz's landing, the picture a while on.

A solution's frame 0 is Deriz's landing, which comes at a different frame of a run started in the scene (the camera's
flight from the bed to Rir differs by level). The tool finds it: it plays the solution shifted by each frame of a
range until a run wins the level (its auto-save then differs from that of a run with no input), then finds the frame
the level is won at and draws the picture --before frames earlier: Rir a few cells from his bed, his prints ahead.

Usage: tools/make-midplay-shots.py [--build DIR] [--before N] "W2 01 - World intro" ...
The pictures go to docs/screenshots/<scene> - mid-play.png.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")


def shifted(solution, shift):
    lines = []
    with open(solution, encoding="utf-8") as f:
        for line in f:
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            frame, rest = text.split(" ", 1)
            # The device connects at once; the moves wait for the landing.
            at = int(frame) if rest.startswith("pad connect") else int(frame) + shift
            lines.append(f"{at} {rest}\n")
    return "".join(lines)


def run(game, scene, frames, inputs=None, screenshot=None):
    with tempfile.TemporaryDirectory() as data:
        args = [game, "--scene", scene, "--frames", str(frames), "--data-dir", data]
        if screenshot:
            args += ["--screenshot", screenshot]
        else:
            args.insert(1, "--headless")
        if inputs is not None:
            path = os.path.join(data, "moves.input")
            with open(path, "w", encoding="utf-8") as f:
                f.write(inputs)
            args += ["--input", path]
        subprocess.run(args, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        # The auto-save's record alone: the save headers hold the time they were made.
        with open(os.path.join(data, "prefs"), "rb") as f:
            return [line for line in f.read().split(b"\n") if b":Autosave (" in line]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--before", type=int, default=240, help="frames before the win the picture is drawn at")
    parser.add_argument("--frames", type=int, default=4000, help="frames a winning run needs at most")
    parser.add_argument("--first", type=int, default=100)
    parser.add_argument("--last", type=int, default=900)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("scenes", nargs="+")
    args = parser.parse_args()
    game = os.path.join(args.build, "ulorra")
    failed = 0
    for scene in args.scenes:
        solution = os.path.join(ROOT, "tests", "data", "levels", scene + ".input")
        if not os.path.exists(solution):
            print(f"{scene}: no solution file", file=sys.stderr)
            failed += 1
            continue
        unplayed = run(game, scene, args.frames)
        # The shifts are tried side by side, a batch at a time, until the window of those that win has closed.
        found = None
        window = None
        shifts = list(range(args.first, args.last + 1, 5))
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for start in range(0, len(shifts), args.jobs):
                batch = shifts[start:start + args.jobs]
                saves = pool.map(lambda s: run(game, scene, args.frames, shifted(solution, s)), batch)
                closed = False
                # The moves win over a window of shifts from about the landing on (in an intro level from long before:
                # what is pressed during its bubble changes nothing). Its end is taken: the moves then come late, never
                # before Deriz is there; the win's frame hardly depends on it, as Rir's walk sets it.
                for shift, save in zip(batch, saves):
                    if save != unplayed:
                        window = window or [shift, shift]
                        window[1] = shift
                    elif window:
                        closed = True
                        break
                if closed:
                    break
        if window:
            found = window[1]
        if found is None:
            print(f"{scene}: no shift from {args.first} to {args.last} wins it", file=sys.stderr)
            failed += 1
            continue
        # The frame the level is won at (the auto-save is that of the whole run from then on), found by halving.
        moves = shifted(solution, found)
        won = run(game, scene, args.frames, moves)
        low, high = found, args.frames
        while high - low > 10:
            middle = (low + high) // 2
            if run(game, scene, middle, moves) == won:
                high = middle
            else:
                low = middle
        at = max(found, high - args.before)
        picture = os.path.join(ROOT, "docs", "screenshots", scene + " - mid-play.png")
        run(game, scene, at, moves, picture)
        print(f"{scene}: the moves win shifted by {window[0]} to {window[1]} frames; won at frame {high}; picture at {at}: {picture}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
