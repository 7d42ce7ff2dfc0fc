#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under a virtual display, so
# the tests that need a real window have one): first the Release build, then the fuzz
# targets for a fixed number of runs (scripts/fuzz.sh), then the same tests in the
# sanitized Debug build (scripts/test-sanitized.sh), then the thread tests under
# ThreadSanitizer (scripts/test-tsan.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

build_dir=${KORVANTA_BUILD_DIR:-build}
(
    cd "$build_dir"
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "${KORVANTA_JOBS:-$(nproc)}"
)

# Every fuzz target (tests/fuzz) for a fixed number of runs, built with clang's libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer from only the sources and JUCE
# modules they reach. KORVANTA_FUZZ=0 skips it; KORVANTA_FUZZ_RUNS sets the runs.
if [ "${KORVANTA_FUZZ:-1}" = 1 ]; then
    bash scripts/fuzz.sh --runs "${KORVANTA_FUZZ_RUNS:-2000}"
else
    echo "Fuzz stage skipped (KORVANTA_FUZZ=0)"
fi

# The same suite in Debug under AddressSanitizer and UndefinedBehaviorSanitizer, where a
# failed jassert, a memory fault, a leak or undefined behaviour fails its test; the host
# tests among it open and close the plug-in's window fifty times while audio plays.
# KORVANTA_SANITIZED=0 skips it (a quick local run).
if [ "${KORVANTA_SANITIZED:-1}" = 1 ]; then
    bash scripts/test-sanitized.sh
else
    echo "Sanitized Debug run skipped (KORVANTA_SANITIZED=0)"
fi

# The threads of the processor, the recorders and a real host, under ThreadSanitizer: a
# second full build, so it runs where there are cores enough to keep the whole run within
# CI's time on a machine with a cold compiler cache (KORVANTA_TSAN=1 forces it, 0 skips it).
if [ "${KORVANTA_TSAN:-$([ "$(nproc)" -ge 4 ] && echo 1 || echo 0)}" = 1 ]; then
    bash scripts/test-tsan.sh
else
    echo "ThreadSanitizer run skipped on $(nproc) cores (KORVANTA_TSAN=1 runs it)"
fi
