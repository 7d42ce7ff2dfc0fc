#!/usr/bin/env bash
# Builds every test in Debug with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $KORVANTA_ASAN_BUILD_DIR) and runs them under a virtual display.
# jassert is on in Debug, and a failed one fails its test; a memory fault, a leak or
# undefined behaviour ends the test process. The allocation-counting program and the
# benchmarks stay in the Release build.
#
# On fewer than 4 cores the suites that put real windows on the display, which the
# Release stage has just run, are left out (the host tests always run):
# KORVANTA_SANITIZED_WINDOWS=1 runs them anyway, 0 leaves them out anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_ASAN_BUILD_DIR:-build-asan}
jobs=${KORVANTA_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

# Line tables are all a sanitizer's report needs; full debug information would double
# what the compiler and the linker write.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKORVANTA_SANITIZE=ON \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake --build "$build_dir" -j "$jobs" --target korvanta_tests korvanta_host_tests

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

ctest_selection=()
if [ "${KORVANTA_SANITIZED_WINDOWS:-$([ "$(nproc)" -ge 4 ] && echo 1 || echo 0)}" = 0 ]; then
    echo "Sanitized run leaves out the real-window suites on $(nproc) cores (KORVANTA_SANITIZED_WINDOWS=1 runs them)"
    ctest_selection=(-LE real_window)
fi

cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" "${ctest_selection[@]}"
