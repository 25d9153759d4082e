#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh" --game
# The game alone: the test programs and benchmarks are tools/test.sh's to build, in the same folder. The shared
# headers precompiled once make the first build a quarter shorter (docs/building.md); a folder that tools/test.sh
# has built keeps compiling without them, as its checks need.
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULORRA_PCH=ON --target ulorra
exec "$root/build/ulorra" "$@"
