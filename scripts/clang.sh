# Sourced by the build scripts: the compiler they build with, clang (Debian's clang-14,
# which scripts/install-deps.sh installs). It compiles this code and JUCE in about half
# the time gcc takes, its precompiled headers are a fraction of the size, and the
# sanitized build needs it for libFuzzer.
clang_cc=$(command -v clang-14 || command -v clang)
clang_cxx=$(command -v clang++-14 || command -v clang++)

# Forgets a build folder's configuration when it names another compiler (cmake keeps the
# first one it was given), so that the folder is configured anew with clang.
use_clang_in() {
    local cache="$1/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$clang_cxx" "$cache"; then
        echo "Configuring $1 anew with $clang_cxx"
        rm -rf "$cache" "$1/CMakeFiles"
    fi
}
