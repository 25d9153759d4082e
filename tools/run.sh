#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh" --game
# The game alone: the test programs and benchmarks are tools/test.sh's to build, in the same folder.
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo --target ulorra
exec "$root/build/ulorra" "$@"
