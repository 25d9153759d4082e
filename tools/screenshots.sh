#!/usr/bin/env bash
# Takes a screenshot of every scene into docs/screenshots/<Scene Name>.png with the offscreen GL driver.
# Usage: tools/screenshots.sh [build folder] [frames]   (defaults: build, 90)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
frames="${2:-90}"
out="$root/docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS=null
for scene in "$root"/assets/scenes/*.yaml; do
  name="$(basename "$scene" .yaml)"
  "$build/ulorra" --scene "$name" --screenshot "$out/$name.png" --frames "$frames" --data-dir "$data" >/dev/null 2>&1 ||
    echo "no screenshot of '$name'" >&2
done
# The launcher's screen, shown after the splash of a start from the first scene; then with the keys' Down on it
# (the second news item highlighted, its texts slid up) and with the mouse on the game grid.
"$build/ulorra" --screenshot "$out/Launcher - Landing.png" --frames 300 --data-dir "$data" >/dev/null 2>&1 ||
  echo "no screenshot of the launcher" >&2
keys="$(mktemp)"
printf '300 key down down\n304 key up down\n' >"$keys"
"$build/ulorra" --screenshot "$out/Launcher - News Highlighted.png" --frames 340 --input "$keys" --data-dir "$data" \
  >/dev/null 2>&1 || echo "no screenshot of the launcher's news" >&2
printf '300 mouse move 133 78\n' >"$keys"
"$build/ulorra" --screenshot "$out/Launcher - Game Highlighted.png" --frames 340 --input "$keys" --data-dir "$data" \
  >/dev/null 2>&1 || echo "no screenshot of the launcher's games" >&2
# The level camera's framing at the narrowest, the usual and the widest screens the game is laid out for.
for size in 960x720 1280x720 1680x720; do
  "$build/ulorra" --scene "W2 10 - Dog intro" --size "$size" --screenshot "$out/Framing $size.png" --frames 500 \
    --data-dir "$data" >/dev/null 2>&1 || echo "no framing screenshot at $size" >&2
done
# The launcher's video viewer playing the shipped trailer over the landing screen, opened from its news slot by the
# keys (down to the news, down to the game, up to the trailer's slot, confirm), its bar up.
printf '300 key tap down\n316 key tap down\n332 key tap up\n348 key tap return\n' >"$keys"
"$build/ulorra" --screenshot "$out/Launcher - Video Viewer.png" --frames 450 --input "$keys" --data-dir "$data" \
  >/dev/null 2>&1 || echo "no screenshot of the launcher's video viewer" >&2
rm -f "$keys"
echo "screenshots in $out"
