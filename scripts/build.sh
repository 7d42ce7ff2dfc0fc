#!/usr/bin/env bash
# Configures and builds into build/ (or $KORVANTA_BUILD_DIR): every target, or only the
# targets named in $KORVANTA_TARGETS (separated by spaces). $KORVANTA_JOBS sets the number
# of parallel compiles (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_BUILD_DIR:-build}
jobs=${KORVANTA_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

source scripts/clang.sh
use_clang_in "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER="$clang_cc" -DCMAKE_CXX_COMPILER="$clang_cxx" "$@"
targets=()
for t in ${KORVANTA_TARGETS:-}; do
    targets+=(--target "$t")
done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
