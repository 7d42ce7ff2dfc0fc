#!/usr/bin/env bash
# Configures the sanitized Debug build in build-asan/ (or $KORVANTA_ASAN_BUILD_DIR) with
# clang: AddressSanitizer and UndefinedBehaviorSanitizer on every source, and libFuzzer's
# coverage, so that one build makes both the sanitized tests (scripts/test-sanitized.sh)
# and the fuzz targets (scripts/fuzz.sh). It is configured without the MIDI corpus from
# beside the repository, as a clone by itself is: the corpus tests skip there (the Release
# build runs them), and that case is built at every run. Further arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_ASAN_BUILD_DIR:-build-asan}
source scripts/clang.sh
use_clang_in "$build_dir"

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKORVANTA_SANITIZE=ON \
    -DCMAKE_C_COMPILER="$clang_cc" -DCMAKE_CXX_COMPILER="$clang_cxx" \
    -DKORVANTA_MIDI_CORPUS_DIR= "$@"
