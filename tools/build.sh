#!/usr/bin/env bash
# Configures and builds the project in build/ (or the folder given as the first argument).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
launcher=()
# The compiler cache, told to take files compiled with the precompiled headers in front (CMakeLists.txt): without
# these sloppiness settings it compiles each of them again every time.
if command -v ccache >/dev/null 2>&1; then
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache")
fi
# "--target NAME" among the arguments (once or more) builds only those targets; the rest go to CMake.
targets=()
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then targets+=("$2"); shift 2; else args+=("$1"); shift; fi
done
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" "${args[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --target "${targets[@]}"
else
  cmake --build "$build"
fi
