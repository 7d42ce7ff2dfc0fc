#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the resource scripts need,
# only those that are missing. Runs as root (or through sudo when it is present).
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache git
    juce-modules-source libsqlite3-dev sqlite3
    libgtest-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxtst-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libturbojpeg0-dev libexpat1-dev
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
    xvfb xauth x11-apps imagemagick lame python3 fonts-dejavu-core
    fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
