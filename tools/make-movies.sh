#!/usr/bin/env bash
# Films our own scenes into the game's video clips and the launcher's trailer: each frame is a screenshot of the
# scene on the virtual clock (ulorra --screenshot), and ffmpeg encodes them as VP9 with a Vorbis sound track in
# WebM, small enough to commit. Usage: tools/make-movies.sh [build folder] [clip name ...]   (needs the game built
# and ffmpeg; tools/setup.sh installs it). With clip names ("CutScene05", "trailer") only those are filmed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
only=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS=null

# film <scene> <seconds> <sound resource or ""> <output below assets/> [first frame] [size]
film() {
  local scene="$1" seconds="$2" sound="$3" out="$root/assets/$4.webm" first="${5:-0}" size="${6:-640:360}"
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $(basename "$4") "* ]]; then return; fi
  local frames=$((seconds * 30)) dir="$work/$(basename "$4")"
  mkdir -p "$dir"
  for ((i = 0; i < frames; i++)); do
    # The game runs at 60 frames a second; the film takes every second one.
    "$build/ulorra" --scene "$scene" --frames $((first + 2 * i + 1)) --screenshot "$(printf '%s/%04d.png' "$dir" "$i")" \
      --data-dir "$work/data" >/dev/null 2>&1
  done
  local audio=()
  if [ -n "$sound" ]; then audio=(-i "$root/assets/resources/$sound.ogg" -c:a libvorbis -q:a 3); else audio=(-an); fi
  ffmpeg -loglevel error -y -framerate 30 -i "$dir/%04d.png" "${audio[@]}" -map 0:v ${sound:+-map 1:a} \
    -vf "scale=$size" -c:v libvpx-vp9 -crf 38 -b:v 0 -pix_fmt yuv420p -t "$seconds" "$out"
  echo "$out: $(stat -c %s "$out") bytes"
}

film "Film - Splash" 2 Audio/Spawn resources/Video/SplashScreen
film "Film - New World" 4 Audio/World2Music resources/Video/CutScene03
film "Film - Morning" 4 Audio/BirdCall resources/Video/CutScene05
# The launcher's news trailer (the shipped content tree): the second world's dawn, from its second second on.
film "Film - New World" 4 Audio/World1Music launcher/v2/news/trailer/trailer 60 480:270
