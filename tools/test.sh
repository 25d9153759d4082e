#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with each benchmark run once briefly, then the whole suite
# under address and undefined-behaviour sanitizers, what runs on more than one thread under the thread sanitizer,
# then the fuzz targets side by side for a bounded time. Every build treats a warning in our code as an error, and
# so compiles without precompiled headers (CMakeLists.txt says why; a build/ that tools/run.sh made with them is
# compiled again without them). At the end (failed or not) it prints how long each stage took and the most disk
# the run held.
#
# Disk: the sanitizer, thread sanitizer and fuzz trees carry line tables only as debug information (what their
# stack traces need) and each is deleted once its stage has passed (a failed stage leaves its tree for a look);
# build/ stays, tools/run.sh uses it too. After each stage the script prints what the checkout with its build
# trees and the compiler cache hold on disk.
#
# ULORRA_JOBS: how many compilers and tests run at once (default: one per core); ULORRA_FUZZ_SECONDS: how long each
# fuzz target runs (60); ULORRA_FUZZ_JOBS: how many fuzz targets run at once (ULORRA_JOBS).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
jobs="${ULORRA_JOBS:-$(nproc)}"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
export ULORRA_FUZZ_JOBS="${ULORRA_FUZZ_JOBS:-$jobs}"

# What the checkout (with its build trees) and the compiler cache hold on disk, in bytes; the most of their sum is
# kept for the end.
ccache_dir=""
if command -v ccache >/dev/null 2>&1 && [ -z "${CCACHE_DISABLE:-}" ]; then ccache_dir="$(ccache -k cache_dir)"; fi
disk_peak=0
# du exits non-zero when a file goes while it counts (a compiler cache shared with other builds trims itself): the
# report is for reading, so what du could count stands and the run goes on.
disk_bytes() {
  local bytes=""
  if [ -n "$1" ] && [ -d "$1" ]; then bytes="$( (du -s -B1 "$1" 2>/dev/null || true) | cut -f1)"; fi
  echo "${bytes:-0}"
}
gib() { awk -v b="$1" 'BEGIN { printf "%.1f GB", b / 1073741824 }'; }
disk_report() {
  local tree cache
  tree="$(disk_bytes "$root")"
  cache="$(disk_bytes "$ccache_dir")"
  [ $((tree + cache)) -gt "$disk_peak" ] && disk_peak=$((tree + cache))
  echo "   disk: checkout and build trees $(gib "$tree"), compiler cache $(gib "$cache")," \
       "free on its file system $(df -h --output=avail "$root" | tail -1 | tr -d ' ')"
}

# Stage times: `stage NAME` ends the stage before and starts the next; the table is printed when the script exits.
stage_names=()
stage_seconds=()
stage_name=""
stage_start=0
stage() {
  if [ -n "$stage_name" ]; then
    stage_names+=("$stage_name")
    stage_seconds+=($((SECONDS - stage_start)))
    disk_report
  fi
  stage_name="$1"
  stage_start=$SECONDS
  [ -n "$1" ] && echo "== $1"
  return 0
}
print_stage_times() {
  local status=$? failed="$stage_name"
  stage ""
  echo "== stage times"
  for i in "${!stage_names[@]}"; do
    local s="${stage_seconds[$i]}" mark=""
    if [ "$status" -ne 0 ] && [ "${stage_names[$i]}" = "$failed" ]; then mark="  (failed)"; fi
    printf '  %3d:%02d  %s%s\n' $((s / 60)) $((s % 60)) "${stage_names[$i]}" "$mark"
  done
  printf '  %3d:%02d  in all\n' $((SECONDS / 60)) $((SECONDS % 60))
  echo "== most disk held after a stage (checkout, build trees and compiler cache): $(gib "$disk_peak")"
}
trap print_stage_times EXIT

# Runs ctest in a build folder with the given arguments. A failure is never turned into a pass: the failed tests run
# once more, each on its own, only so the log tells a flaky test (failed, then passed) from one that fails every
# time; the run fails either way.
run_ctest() {
  local dir="$1"
  shift
  if (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@"); then return 0; fi
  local failed="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -s "$failed" ] || return 1
  if [ "$(wc -l < "$failed")" -gt 20 ]; then
    echo "== $(wc -l < "$failed") tests failed: not run again"
    return 1
  fi
  echo "== the failed tests once more, each on its own, to tell a flaky test from a broken one"
  echo "   (the run fails either way)"
  local number name verdicts=()
  while IFS=: read -r number name; do
    if (cd "$dir" && ctest --output-on-failure -I "$number,$number" > "$dir/Testing/Temporary/rerun.log" 2>&1 \
          < /dev/null); then
      verdicts+=("FLAKY (failed, then passed on its own): $name")
    else
      verdicts+=("FAILED again on its own: $name")
    fi
  done < "$failed"
  printf '  %s\n' "${verdicts[@]}"
  return 1
}

stage "setup"
"$root/tools/setup.sh"

stage "the player's build (tools/run.sh), then 60 frames"
# The game as tools/run.sh builds it (precompiled headers, unity batches, no debug information), in a tree of its own
# deleted once the game ran: two files of a layer with a helper of the same name fail here, not on a player's first
# start.
player_data="$(mktemp -d)"
ULORRA_RUN_BUILD="$root/build-player" "$root/tools/run.sh" --headless --frames 60 --data-dir "$player_data"
rm -rf "$root/build-player" "$player_data"

stage "include layers"
# Includes go down the layers and the game's folders (a fraction of a second, before the build, so that an include
# circle fails the run before anything is compiled).
python3 "$root/tools/check-include-layers.py" "$root"

stage "build"
# The benchmarks are asked for by name, and the tests too: tools/run.sh builds the game alone in the same folder.
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULORRA_BENCH=ON -DULORRA_TESTS=ON \
  -DULORRA_WERROR=ON

stage "test"
run_ctest "$root/build"

stage "benchmarks, each once briefly"
# A crash or a benchmark's own error fails the run.
benches=("$root"/build/bench/bench_*)
[ -x "${benches[0]}" ] || { echo "no benchmarks were built"; exit 1; }
for bench in "${benches[@]}"; do
  report="$(mktemp)"
  if ! "$bench" --benchmark_min_time=0.01 --benchmark_out="$report" --benchmark_out_format=json >/dev/null 2>&1 ||
     grep -q '"error_occurred": true' "$report"; then
    echo "$(basename "$bench") FAILED"
    "$bench" --benchmark_min_time=0.01 2>&1 | tail -20 || true
    rm -f "$report"
    exit 1
  fi
  echo "$(basename "$bench") ran"
  rm -f "$report"
done

stage "sanitizer build"
"$root/tools/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DULORRA_SANITIZE=ON -DULORRA_BENCH=OFF \
  -DULORRA_WERROR=ON -DULORRA_DEBUG_LINES=ON

stage "sanitizer test (without the tests labelled long, which the normal build has run)"
# Every test program looks for leaks, the GL one too: tests/support/TestMain.cpp turns off the runtime's TLS hook
# whose misreading crashed the leak check's tracer at the exit of processes with the GL driver's threads.
UBSAN_OPTIONS=print_stacktrace=1 run_ctest "$root/build-asan" -LE long

stage "every test program as one process, shuffled, in both builds"
# No test may lean on what another left. ULORRA_SHUFFLE_SEED repeats an order; the leak check is the sanitizer
# pass's above.
shuffle_seed="${ULORRA_SHUFFLE_SEED:-$((RANDOM % 10000 + 1))}"
for build in "$root/build" "$root/build-asan"; do
  for program in "$build"/tests/*_tests; do
    echo "$(basename "$build")/$(basename "$program") --gtest_shuffle --gtest_random_seed=$shuffle_seed"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 "$program" --gtest_shuffle \
      --gtest_random_seed="$shuffle_seed" --gtest_brief=1 --gtest_filter='-WholeGame.EveryWorld*'
  done
done
rm -rf "$root/build-asan"

stage "thread sanitizer build"
# What runs on more than one thread in the game, as "<test program> <gtest filter>": the thread manager with its
# worker pool, and bundle handlers added from workers; the audio (OpenAL Soft mixes on a thread of its own, and
# filtered sources are fed from threads of ours), the video decoder and streamed videos; the engine's worker pool
# that decodes pictures, beside the HTTP transport; the log queue that takes lines from any thread. A new service
# that starts threads adds its tests here: its suite's name after a ':' in its program's filter, or a line of its
# own for a new test program.
tsan_tests=(
  "core_tests ThreadManager*:BundleTest.*"
  "engine_tests OpenALAudioTest.*:AudioFilterTest.*:AudioClipFileTest.*:FfmpegVideoTest.*:VideoPlayerTest.*:WorkerPool*:NetworkVideo*:HttpTransport*"
  "game_tests LogQueueTest.*"
)
tsan_targets=()
for entry in "${tsan_tests[@]}"; do tsan_targets+=(--target "${entry%% *}"); done
"$root/tools/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DULORRA_TSAN=ON -DULORRA_BENCH=OFF \
  -DULORRA_WERROR=ON -DULORRA_DEBUG_LINES=ON "${tsan_targets[@]}"
stage "thread sanitizer test"
for entry in "${tsan_tests[@]}"; do
  TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" "$root/build-tsan/tests/${entry%% *}" \
    --gtest_filter="${entry#* }"
done
rm -rf "$root/build-tsan"

if [ -f "$root/tests/fuzz/CMakeLists.txt" ]; then
  stage "fuzz build"
  "$root/tools/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DULORRA_FUZZ=ON -DULORRA_BENCH=OFF -DULORRA_WERROR=ON -DULORRA_DEBUG_LINES=ON \
    --target fuzz_all
  stage "fuzz targets"
  # A failing target leaves its input in build-fuzz/crashes, and so the tree.
  "$root/tools/fuzz.sh" "$root/build-fuzz" "${ULORRA_FUZZ_SECONDS:-60}"
  rm -rf "$root/build-fuzz"
fi
