#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ULORRA_RUN_BUILD: the build folder (build/ unless set; tools/test.sh builds the player's game in one of its own).
build="${ULORRA_RUN_BUILD:-$root/build}"
"$root/tools/setup.sh" --game
# The game alone: the test programs and benchmarks are tools/test.sh's to build, in the same folder. The shared
# headers precompiled once, unity batches and no debug information make the first build take a quarter of the CPU
# it would without them (docs/building.md); a folder that tools/test.sh has built keeps compiling without them, as
# its checks need.
"$root/tools/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULORRA_PCH=ON -DULORRA_UNITY=ON \
  -DULORRA_NO_DEBUG_INFO=ON -DULORRA_TESTS=OFF -DULORRA_BENCH=OFF --target ulorra
exec "$build/ulorra" "$@"
