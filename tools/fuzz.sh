#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each from a copy of its seed corpus. The targets run
# side by side (at most ULORRA_FUZZ_JOBS at once, default: one per core), so the whole run takes about the time
# of one target; their reports follow in name order.
set -euo pipefail
build="$(cd "${1:?fuzz build folder}" && pwd)"
seconds="${2:-60}"
jobs="${ULORRA_FUZZ_JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sources="$(cd "$(dirname "$0")/../tests/fuzz" && pwd)"
# Leaks of system libraries the game cannot free (each one explained in the file).
export LSAN_OPTIONS="suppressions=$sources/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"


# Runs one target; its log goes to $work/<name>.log and its exit status to $work/<name>.status.
fuzz_one() {
  local target="$1" name
  name="$(basename "$target")"
  mkdir -p "$work/$name"
  if [ -d "$build/tests/fuzz/corpus/$name" ]; then cp -r "$build/tests/fuzz/corpus/$name/." "$work/$name/"; fi
  # A target's own libFuzzer flags, one a line, from tests/fuzz/<target>.options.
  local options=()
  if [ -f "$sources/$name.options" ]; then mapfile -t options < <(grep -v '^#' "$sources/$name.options"); fi
  local status=0
  (cd "$work/$name" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
     "${options[@]}" "$work/$name" > "$work/$name.log" 2>&1) || status=$?
  echo "$status" > "$work/$name.status"
}

targets=()
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz"; exit 1; }

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, ${jobs} at a time"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  if [ "$(cat "$work/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
    echo "== $name FAILED"
    # The whole sanitizer report (both stacks of a use after free), or the log's end when there is none.
    if grep -q '^==[0-9]*== \?ERROR' "$work/$name.log"; then
      sed -n '/^==[0-9]*== \?ERROR/,/^SUMMARY/p' "$work/$name.log" | head -200 || true
    else
      tail -50 "$work/$name.log"
    fi
    # The input that failed, kept beside the build for a rerun: <target> <file>.
    mkdir -p "$build/crashes"
    cp "$work/$name"/crash-* "$work/$name"/leak-* "$work/$name"/timeout-* "$work/$name"/oom-* "$build/crashes/" 2>/dev/null || true
    status=1
  else
    echo "== $name"
    tail -3 "$work/$name.log"
  fi
done

# One line a target: how fast it ran and how much of the code it reached (edges, then features), from libFuzzer's
# own final report.
echo "== summary: executions per second, runs, coverage (edges / features)"
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  log="$work/$name.log"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  cov="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 | awk '{print $2 " / " $4}')"
  verdict=""
  [ "$(cat "$work/$name.status" 2>/dev/null || echo 1)" = 0 ] || verdict="  FAILED"
  printf '%-16s %8s/s %10s runs   cov %s%s\n' "$name" "${rate:-?}" "${runs:-?}" "${cov:-?}" "$verdict"
done
exit $status
