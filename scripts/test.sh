#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under a virtual display, so
# the tests that need a real window have one), then the thread tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

build_dir=${KORVANTA_BUILD_DIR:-build}
(cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "${KORVANTA_JOBS:-$(nproc)}")

# The threads of the processor, the recorders and a real host, under ThreadSanitizer.
bash scripts/test-tsan.sh
