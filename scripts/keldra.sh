#!/usr/bin/env bash
# Installs what is missing, builds, and then starts Keldra ("run") or runs
# every test ("test"). Meant for a fresh Debian 12 machine, as root.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential pkg-config cmake ninja-build qt6-base-dev qt6-multimedia-dev
          libntl-dev libgmp-dev libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
          libgl-dev fonts-dejavu-core fonts-liberation2 xvfb xdotool qt6-qpa-plugins clang
          libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

jobs=$(nproc)

case "${1:-}" in
  run)
    install_missing
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    exec build/release/bin/keldra
    ;;
  test)
    SECONDS=0
    install_missing
    echo "== install done at ${SECONDS} s"
    # The suite runs twice under the sanitizers: built with g++ and with clang,
    # whose function-type check sees every call into a plug-in; the clang tree
    # also builds the fuzz targets.
    # Each phase says when it ends, in seconds since the command started.
    phase() { echo "== $1 done at ${SECONDS} s"; }
    run_suite() {
      local tree=$1
      shift
      cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
            -DKELDRA_SANITIZE=ON -DKELDRA_TESTS=ON "$@" &&
      cmake --build "$tree" -j "$jobs" && phase "build of $tree" &&
      (cd "$tree" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
         ctest -j "$jobs" --output-on-failure --timeout 900) && phase "tests of $tree"
    }
    status=0
    run_suite build/test -DKELDRA_BENCH=ON || status=1
    # Every benchmark once, for one iteration, so that one that crashes or no
    # longer builds fails the command; it measures nothing here.
    echo "== keldra_bench, one iteration each"
    (cd build/test/bin && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
       ./keldra_bench --benchmark_min_time=0) || status=1
    phase "benchmarks"
    run_suite build/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKELDRA_FUZZ=ON ||
      status=1
    # A one-minute run of each fuzz target on its seed corpus, in the clang tree.
    FUZZ_BUILD_JOBS="$jobs" bash scripts/fuzz.sh 60 || status=1
    phase "fuzz runs"
    exit $status
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
