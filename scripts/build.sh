#!/usr/bin/env bash
# Configures and builds every target into build/ (or $KORVANTA_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANTA_BUILD_DIR:-build}
jobs=${KORVANTA_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build_dir" -j "$jobs"
