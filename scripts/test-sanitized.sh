#!/usr/bin/env bash
# Builds every test in Debug with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $KORVANTA_ASAN_BUILD_DIR; scripts/configure-sanitized.sh) and runs them
# under a virtual display.
# jassert is on in Debug, and a failed one fails its test; a memory fault, a leak or
# undefined behaviour ends the test process. The allocation-counting program and the
# benchmarks stay in the Release build.
#
# KORVANTA_SANITIZED_WINDOWS=0 leaves out the suites that put real windows on the display
# (a quick local run; the host tests always run).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_ASAN_BUILD_DIR:-build-asan}
jobs=${KORVANTA_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

bash scripts/configure-sanitized.sh
cmake --build "$build_dir" -j "$jobs" --target korvanta_tests korvanta_host_tests

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

ctest_selection=()
if [ "${KORVANTA_SANITIZED_WINDOWS:-1}" = 0 ]; then
    echo "Sanitized run leaves out the real-window suites (KORVANTA_SANITIZED_WINDOWS=0)"
    ctest_selection=(-LE real_window)
fi

cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" "${ctest_selection[@]}"
