#!/usr/bin/env bash
# Builds every test in Debug with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $KORVANTA_ASAN_BUILD_DIR) and runs them under a virtual display.
# jassert is on in Debug, and a failed one fails its test; a memory fault, a leak or
# undefined behaviour ends the test process. The allocation-counting program and the
# benchmarks stay in the Release build.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_ASAN_BUILD_DIR:-build-asan}
jobs=${KORVANTA_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKORVANTA_SANITIZE=ON
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs"

