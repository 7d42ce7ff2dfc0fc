#!/usr/bin/env bash
# Builds the processor, recorder and host tests with ThreadSanitizer into build-tsan/ (or
# $KORVANTA_TSAN_BUILD_DIR) and runs them; any race report fails the run. Nothing is
# suppressed (scripts/tsan-suppressions.txt says why it holds no rules).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_TSAN_BUILD_DIR:-build-tsan}
jobs=${KORVANTA_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

sanitize="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVANTA_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$build_dir" -j "$jobs" --target korvanta_tests korvanta_host_tests

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt"

run() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

run "$build_dir/tests/korvanta_tests" \
    --gtest_filter='PluginProcessorTest.*:MidiRecorderTest.*:NoteGridEventModelTest.*:MidiBufferOrderTest.*:GridEditAudioThreadTest.*:CurveAudioThreadTest.*:InterfaceTimerTest.RaceFree*'
host_tests=$(find "$build_dir/tests/host" -type f \( -name korvanta_host_tests -o -name KorvantaHostTests \) -perm -u+x | head -n 1)
if [ -z "$host_tests" ]; then
    echo "The host test program was not built in $build_dir" >&2
    exit 1
fi
run "$host_tests"
