#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with each benchmark run once briefly, then the whole suite
# under address and undefined-behaviour sanitizers, the thread manager and the engine's own threads under the thread
# sanitizer, then the fuzz targets side by side for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
jobs="$(nproc)"

"$root/tools/setup.sh"

echo "== build and test"
# The benchmarks are asked for by name: tools/run.sh leaves them switched off in the same build folder's cache.
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULORRA_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

echo "== benchmarks, each once briefly (a crash or a benchmark's own error fails the run)"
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

echo "== sanitizer build and test (without the tests labelled long, which the normal build has run)"
"$root/tools/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DULORRA_SANITIZE=ON -DULORRA_BENCH=OFF
# The leak checker's own tracer can crash at the exit of a process that still has the GL driver's threads (the test
# itself passed): a failed test is run once more on its own, and fails the pass only if it fails again.
(cd "$root/build-asan" && export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 &&
   { ctest --output-on-failure -j "$jobs" -LE long ||
     { echo "== sanitizer build: the failed tests once more"; ctest --output-on-failure --rerun-failed; }; })

echo "== every test program as one process, shuffled, in both builds (no test may lean on what another left)"
# ULORRA_SHUFFLE_SEED repeats an order; the leak check is the sanitizer pass's above.
shuffle_seed="${ULORRA_SHUFFLE_SEED:-$((RANDOM % 10000 + 1))}"
for build in "$root/build" "$root/build-asan"; do
  for program in "$build"/tests/*_tests; do
    echo "$(basename "$build")/$(basename "$program") --gtest_shuffle --gtest_random_seed=$shuffle_seed"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 "$program" --gtest_shuffle \
      --gtest_random_seed="$shuffle_seed" --gtest_brief=1 --gtest_filter='-WholeGame.EveryWorld*'
  done
done

echo "== thread sanitizer: the thread manager"
"$root/tools/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DULORRA_TSAN=ON -DULORRA_BENCH=OFF --target core_tests
TSAN_OPTIONS=halt_on_error=1 "$root/build-tsan/tests/core_tests" --gtest_filter='ThreadManager*'
echo "== thread sanitizer: the engine's own threads (picture decoding, streamed videos) beside the HTTP transport"
"$root/tools/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DULORRA_TSAN=ON -DULORRA_BENCH=OFF --target engine_tests
TSAN_OPTIONS=halt_on_error=1 "$root/build-tsan/tests/engine_tests" --gtest_filter='WorkerPool*:NetworkVideo*:HttpTransport*'

if [ -f "$root/tests/fuzz/CMakeLists.txt" ]; then
  echo "== fuzz targets"
  cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DULORRA_FUZZ=ON -DULORRA_BENCH=OFF >/dev/null
  cmake --build "$root/build-fuzz" --target fuzz_all
  "$root/tools/fuzz.sh" "$root/build-fuzz" "${ULORRA_FUZZ_SECONDS:-60}"
fi
