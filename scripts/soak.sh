#!/usr/bin/env bash
# The soak (not part of CI): 1,000 editor open/close rounds (or $1) of the plug-in loaded in
# the host test program, while a thread plays blocks of random sizes and, now and then,
# restarts it at another sample rate. Builds the Release tree first (scripts/build.sh), runs
# under a virtual display, and ends with a pass/fail summary.
#
#   scripts/soak.sh          1,000 rounds
#   scripts/soak.sh 200      200 rounds
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-1000}
build_dir=${KORVANTA_BUILD_DIR:-build}

mkdir -p "$build_dir"
bash scripts/build.sh > "$build_dir/soak-build.log" 2>&1 || { tail -n 40 "$build_dir/soak-build.log"; exit 1; }

host_tests=$(find "$build_dir/tests/host" -type f \( -name korvanta_host_tests -o -name KorvantaHostTests \) -perm -u+x | head -n 1)
if [ -z "$host_tests" ]; then
    echo "The host test program was not built in $build_dir" >&2
    exit 1
fi

log="$build_dir/soak.log"
status=0
KORVANTA_SOAK_ROUNDS=$rounds xvfb-run -a -s "-screen 0 1920x1080x24" "$host_tests" \
    --gtest_filter='PluginHostTest.SoakEditorRoundsWhileBlocksOfRandomSizesAndRatesPlay' > "$log" 2>&1 || status=$?

grep '^soak:' "$log" | tail -n 3 || true
summary=$(grep '^SOAK ' "$log" || true)

echo
if [ "$status" -eq 0 ] && [[ "$summary" == "SOAK PASS"* ]]; then
    echo "$summary"
    echo "Soak: PASS (log $log)"
else
    tail -n 40 "$log"
    echo "${summary:-SOAK FAIL: the program ended before its summary (exit $status)}"
    echo "Soak: FAIL (log $log)"
    exit 1
fi
