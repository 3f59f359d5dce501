#!/usr/bin/env bash
# Builds the fuzz targets in build/clang (configuring that tree with clang++,
# the sanitizers, the tests and the fuzz targets when it is not there yet) and
# runs each target on its seed corpus for the given number of seconds
# (default 60). What a run learns is kept in build/clang/fuzz/<target>/; a
# finding is written to build/clang/fuzz/<target>/findings/ and makes the
# script fail.
#
#   scripts/fuzz.sh          # the 60-second smoke run of each target
#   scripts/fuzz.sh 600      # ten minutes each
#
# A finding is replayed by running the target on the file alone, for example
#   NUMERANT_FUZZ_TRACE=1 build/clang/bin/fuzz_numerant build/clang/fuzz/numerant/findings/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build/clang
jobs="${FUZZ_BUILD_JOBS:-2}"

if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DKELDRA_SANITIZE=ON -DKELDRA_TESTS=ON -DKELDRA_FUZZ=ON "${launcher[@]}"
fi
cmake --build "$build" -j "$jobs" --target fuzz_inputset fuzz_numerant

# Both targets run at once, each on one core, their output kept apart and
# shown when both are done.
run_target() {
  local target=$1
  local work="$build/fuzz/$target"
  mkdir -p "$work/corpus" "$work/findings"
  echo "== fuzz_$target for $seconds s"
  # One call may take up to 5 s and a chain has at most 12; memory beyond
  # about 1 GB in one allocation is a finding.
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
       "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=90 \
       -malloc_limit_mb=1024 -rss_limit_mb=6144 -print_final_stats=1 \
       -artifact_prefix="$work/findings/" "$work/corpus" "fuzz/corpus/$target"; then
    echo "== fuzz_$target found a fault: see $work/findings/" >&2
    return 1
  fi
}

status=0
pids=()
for target in inputset numerant; do
  run_target "$target" > "$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
for i in 0 1; do
  wait "${pids[$i]}" || status=1
done
for target in inputset numerant; do
  cat "$build/fuzz-$target.log"
done
exit $status
