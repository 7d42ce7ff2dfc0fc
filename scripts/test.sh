#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under a virtual display, so
# the tests that need a real window have one): first the Release build, then the fuzz
# targets for a fixed number of runs (scripts/fuzz.sh), then the same tests in the
# sanitized Debug build (scripts/test-sanitized.sh), then the thread tests under
# ThreadSanitizer (scripts/test-tsan.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says when it ended, in time from the start.
stage_done() {
    echo "== $1 done after $((SECONDS / 60)) min $((SECONDS % 60)) s"
}

bash scripts/install-deps.sh
stage_done "Installing packages"
bash scripts/build.sh
stage_done "Release build"

build_dir=${KORVANTA_BUILD_DIR:-build}
(
    cd "$build_dir"
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "${KORVANTA_JOBS:-$(nproc)}"
)
stage_done "Release tests"

# Every fuzz target (tests/fuzz) for a fixed number of runs, built with clang's libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer in the sanitized build that the
# next stage completes. KORVANTA_FUZZ=0 skips it; KORVANTA_FUZZ_RUNS sets the runs.
if [ "${KORVANTA_FUZZ:-1}" = 1 ]; then
    bash scripts/fuzz.sh --runs "${KORVANTA_FUZZ_RUNS:-2000}"
    stage_done "Fuzz targets (with most of the sanitized build)"
else
    echo "Fuzz stage skipped (KORVANTA_FUZZ=0)"
fi

# The same suite in Debug under AddressSanitizer and UndefinedBehaviorSanitizer, where a
# failed jassert, a memory fault, a leak or undefined behaviour fails its test; the host
# tests among it open and close the plug-in's window fifty times while audio plays.
# KORVANTA_SANITIZED=0 skips it (a quick local run).
if [ "${KORVANTA_SANITIZED:-1}" = 1 ]; then
    bash scripts/test-sanitized.sh
    stage_done "Sanitized Debug build and tests"
else
    echo "Sanitized Debug run skipped (KORVANTA_SANITIZED=0)"
fi

# The threads of the processor, the recorders and a real host, under ThreadSanitizer: a
# second full build, so it runs where there are cores enough to keep the whole run within
# CI's time on a machine with a cold compiler cache (KORVANTA_TSAN=1 forces it, 0 skips it).
if [ "${KORVANTA_TSAN:-$([ "$(nproc)" -ge 4 ] && echo 1 || echo 0)}" = 1 ]; then
    bash scripts/test-tsan.sh
    stage_done "ThreadSanitizer build and tests"
else
    echo "ThreadSanitizer run skipped on $(nproc) cores (KORVANTA_TSAN=1 runs it)"
fi
