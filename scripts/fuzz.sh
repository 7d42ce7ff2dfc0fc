#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, in the sanitized build (build-asan/ or
# $KORVANTA_ASAN_BUILD_DIR; scripts/configure-sanitized.sh), and runs each one on its seed
# corpus (tests/fuzz/corpus/<target>) and the corpus earlier runs grew
# (build-asan/corpus/<target>).
#
#   scripts/fuzz.sh                       every target, 2000 runs each (what CI runs)
#   scripts/fuzz.sh --runs 100000         every target, that many runs each
#   scripts/fuzz.sh --seconds 600 Target  one target (or several) for ten minutes each
#
# A crash, a leak, undefined behaviour, a failed jassert or an input slower than the
# timeout fails the run; the input is kept in build-asan/findings/ and its path printed.
# Each finding becomes a regression test in the normal suite.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=2000
seconds=
targets=()

while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; seconds=; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        *) targets+=("$1"); shift ;;
    esac
done

all_targets=(MidiDragOutFuzz PhraseTextFuzz SavedStateFuzz ConfigAndLanguageFuzz PhrasePackageFuzz UserPictureFuzz
             CurvePresetFuzz SettingsConfigFuzz)
if [ ${#targets[@]} -eq 0 ]; then
    targets=("${all_targets[@]}")
fi

build_dir=${KORVANTA_ASAN_BUILD_DIR:-build-asan}
jobs=${KORVANTA_JOBS:-$(nproc)}

mkdir -p "$build_dir"
bash scripts/configure-sanitized.sh > "$build_dir/configure.log" 2>&1 \
    || { cat "$build_dir/configure.log"; exit 1; }
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The targets write their files below TMPDIR: a folder of this run's own, in memory where
# the machine has it (the package, configuration, preset and settings targets write files
# for every input).
scratch_parent=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch_parent=/dev/shm
fi
scratch=$(mktemp -d "$scratch_parent/korvanta-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

findings="$build_dir/findings"
mkdir -p "$findings"
summary=()
failed=0

for target in "${targets[@]}"; do
    seeds="tests/fuzz/corpus/$target"
    grown="$build_dir/corpus/$target"
    mkdir -p "$grown"
    log="$build_dir/$target.log"

    # A package is a database of a few pages; every other input is small.
    max_len=8192
    if [ "$target" = PhrasePackageFuzz ]; then
        max_len=65536
    fi

    # The parser's test corpus beside the repository seeds the MIDI target as well.
    extra_seeds=()
    if [ "$target" = MidiDragOutFuzz ] && [ -d ../shared/midi-corpus ]; then
        extra_seeds=(../shared/midi-corpus)
    fi

    # A fixed number of runs takes a fixed seed, so CI's verdict does not change from run
    # to run; a run for a time explores with a fresh one.
    limit=(-runs="$runs" -seed="${KORVANTA_FUZZ_SEED:-1}")
    if [ -n "$seconds" ]; then
        limit=(-max_total_time="$seconds")
    fi

    if [ -n "$seconds" ]; then
        echo "== $target ($seconds s)"
    else
        echo "== $target ($runs runs)"
    fi
    status=0
    "$build_dir/tests/fuzz/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2560 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" "$grown" "$seeds" "${extra_seeds[@]}" > "$log" 2>&1 || status=$?

    executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
    if [ "$status" -ne 0 ]; then
        failed=1
        tail -n 40 "$log"
        summary+=("$target: FAILED after ${executions:-?} executions (log $log)")
    else
        summary+=("$target: clean, ${executions:-?} executions")
    fi
done

echo
echo "Fuzz summary:"
printf '  %s\n' "${summary[@]}"
exit "$failed"
