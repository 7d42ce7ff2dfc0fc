#!/usr/bin/env bash
# Installs what is missing, builds the plug-in (the VST3 and the Standalone, nothing of the
# tests), installs the VST3 into ~/.vst3 and starts the Standalone. Without a display it
# starts the Standalone under Xvfb, saves a screenshot of the screen to
# build/standalone.png and exits.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
KORVANTA_TARGETS="Korvanta_VST3 Korvanta_Standalone" bash scripts/build.sh

build_dir=${KORVANTA_BUILD_DIR:-build}
artefacts="$build_dir/Korvanta_artefacts/Release"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Korvanta.vst3"
cp -r "$artefacts/VST3/Korvanta.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Korvanta.vst3"

app="$artefacts/Standalone/Korvanta"
if [ -n "${DISPLAY:-}" ]; then
    exec "$app"
fi

shot="$PWD/$build_dir/standalone.png"
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    "$1" & pid=$!
    sleep "${KORVANTA_SCREENSHOT_DELAY:-6}"
    import -window root "$2"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$app" "$shot"
echo "No display: ran the Standalone under Xvfb; screenshot saved to $shot"
