#!/usr/bin/env bash
# Runs scripts/run.sh with cmake, apt-get, xvfb-run and import replaced by stand-ins that
# write down how they were called, and checks that it builds the VST3 and the Standalone
# and nothing else (a fresh machine must not wait for the tests to compile), installs
# the VST3 and starts the Standalone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/home"
log="$work/calls.log"

cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >> "$KORVANTA_STUB_LOG"
if [ "$1" = --build ]; then
    release="$2/Korvanta_artefacts/Release"
    mkdir -p "$release/VST3/Korvanta.vst3" "$release/Standalone"
    printf '#!/bin/sh\necho "standalone started" >> "$KORVANTA_STUB_LOG"\n' > "$release/Standalone/Korvanta"
    chmod +x "$release/Standalone/Korvanta"
fi
STUB
cat > "$work/bin/xvfb-run" <<'STUB'
#!/usr/bin/env bash
while [ "${1:-}" = -a ] || [ "${1:-}" = -s ]; do
    if [ "$1" = -s ]; then shift; fi
    shift
done
KORVANTA_SCREENSHOT_DELAY=0 "$@"
STUB
printf '#!/bin/sh\necho "apt-get $*" >> "$KORVANTA_STUB_LOG"\nexit 1\n' > "$work/bin/apt-get"
printf '#!/bin/sh\nfor last; do :; done\ntouch "$last"\n' > "$work/bin/import"
chmod +x "$work/bin/"*

env -u DISPLAY PATH="$work/bin:$PATH" HOME="$work/home" KORVANTA_STUB_LOG="$log" \
    KORVANTA_BUILD_DIR="$work/build" bash "$root/scripts/run.sh" > "$work/out.txt" 2>&1 || {
    cat "$work/out.txt" "$log"
    echo "FAIL: scripts/run.sh did not finish"
    exit 1
}

builds=$(grep '^cmake --build' "$log" || true)
echo "$builds"
fail=0
if [ "$(echo "$builds" | grep -c .)" -ne 1 ]; then
    echo "FAIL: expected one build command"; fail=1
fi
targets=$(echo "$builds" | grep -o -- '--target [^ ]*' | sort | tr '\n' ' ')
if [ "$targets" != "--target Korvanta_Standalone --target Korvanta_VST3 " ]; then
    echo "FAIL: the run command builds '$targets', not only the VST3 and the Standalone"; fail=1
fi
if [ ! -d "$work/home/.vst3/Korvanta.vst3" ]; then
    echo "FAIL: the VST3 was not installed"; fail=1
fi
if ! grep -q '^standalone started' "$log"; then
    echo "FAIL: the Standalone was not started"; fail=1
fi
exit $fail
