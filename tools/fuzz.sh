#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each from a copy of its seed corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?fuzz build folder}" && pwd)"
seconds="${2:-60}"
status=0
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  work="$(mktemp -d)"
  if [ -d "$build/tests/fuzz/corpus/$name" ]; then cp -r "$build/tests/fuzz/corpus/$name/." "$work/"; fi
  echo "fuzzing $name for ${seconds}s"
  if ! (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work" \
        > "$work.log" 2>&1); then
    tail -50 "$work.log"
    status=1
  else
    tail -3 "$work.log"
  fi
  rm -rf "$work" "$work.log"
done
exit $status
