#!/usr/bin/env bash
# Takes the screenshot tour of docs/screenshots/Tour *.png: what a player meets from the menu to the credits, each
# picture a run of the game on the virtual clock with scripted keyboard and pad input (docs/interface.md describes
# them). Usage: tools/screenshot-tour.sh [build folder]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${ULORRA_TOUR_GAME:-${1:-$root/build}/ulorra}"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS=null

# In the menu the first arrow shows the keyboard's focus; Play is below the sidebar's Sound, Options below Sound.
# In the world selection the first Return shows the highlight, the second chooses.
cat > "$work/credits.input" <<'IN'
140 key down down
146 key up down
170 key down return
174 key up return
IN
cat > "$work/play.input" <<'IN'
140 key down down
146 key up down
160 key down up
166 key up up
180 key down return
184 key up return
330 key down return
334 key up return
380 key down return
384 key up return
IN
sidebar() {  # $1: how many steps down from Sound
  printf '140 key down down\n146 key up down\n160 key down up\n166 key up up\n180 key down up\n186 key up up\n'
  local f=200
  for _ in $(seq "$1"); do printf '%d key down down\n%d key up down\n' "$f" $((f + 6)); f=$((f + 20)); done
  printf '%d key down return\n%d key up return\n' "$f" $((f + 4))
}
sidebar 1 > "$work/options.input"
# A menu opened straight has not signed the player in (the game's start does that): the first press on
# Achievements signs in, the second opens the list.
{ sidebar 2; printf '270 key down return\n274 key up return\n'; } > "$work/achievements.input"
# The first play with neither pad nor keyboard asks for the control scheme: Play touched.
printf '150 touch 0 640 380\n154 lift 0\n' > "$work/scheme.input"
# A level from its scene: Escape skips the camera's flight; the pad then plays.
printf '0 pad connect Test Pad\n30 key down escape\n32 key up escape\n' > "$work/level.input"
{ cat "$work/level.input"; printf '1050 pad stick left 0.7071 -0.7071\n1070 pad stick left 0 0\n'; } > "$work/win.input"
# The box lifted while Rir still sleeps: later he walks off the end of his row, which the box is not yet across.
{ cat "$work/level.input"; printf '800 pad stick left 0.4 0\n801 pad stick left 0 0\n810 pad button south down\n811 pad button south up\n'; } > "$work/carry.input"
{ cat "$work/level.input"; printf '500 key down p\n503 key up p\n'; } > "$work/pause.input"

shot() {  # name scene frames input
  local data; data="$(mktemp -d -p "$work")"
  local input=()
  [ -n "$4" ] && input=(--input "$work/$4")
  "$game" --headless --data-dir "$data" --scene "$2" "${input[@]}" --frames "$3" \
    --screenshot "$out/Tour $1.png" >/dev/null 2>&1 || echo "no picture of '$1'" >&2
}
shot "01 - Loading" MainMenu 215 credits.input &
shot "02 - Menu" MainMenu 300 "" &
wait
shot "03 - Worlds" MainMenu 300 play.input &
shot "04 - Levels" MainMenu 540 play.input &
wait
shot "05 - Options" MainMenu 330 options.input &
shot "06 - Achievements" MainMenu 480 achievements.input &
wait
shot "07 - Control scheme" MainMenu 300 scheme.input &
shot "08 - Level start" "W1 01 - Basic intro" 1000 level.input &
wait
shot "09 - Carry" "W1 04 - Wall intro" 900 carry.input &
shot "10 - Win" "W1 01 - Basic intro" 1500 win.input &
wait
# The clock level left alone: the box turns the clock down into Rir's row.
shot "11 - Loss" "W1 11 - Clock intro" 2100 level.input &
shot "12 - Pause" "W1 02 - filler" 560 pause.input &
wait
shot "13 - Cutscene 1 end" CutScene01 598 "" &
shot "14 - Cutscene 2 end" CutScene02 594 "" &
wait
shot "15 - Cutscene 3 end" CutScene03 230 "" &
shot "16 - Cutscene 4 end" CutScene04 624 "" &
wait
shot "17 - Cutscene 5 end" CutScene05 230 "" &
shot "18 - Credits" MainMenu 3300 credits.input &
wait
echo "tour in $out"
