#!/usr/bin/env bash
# Installs what the build needs (Debian packages), configures and builds Peronik.
# Usage: scripts/setup.sh [--with-wine] [build-dir]     (default: build)
#   --with-wine  also installs Debian's wine and the MinGW-w64 cross compiler (large), for the test
#                that starts a Windows stand-in simulator through Wine
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WITH_WINE=0
if [ "${1:-}" = "--with-wine" ]; then
    WITH_WINE=1
    shift
fi
BUILD="${1:-$ROOT/build}"

PACKAGES=(cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
          qt6-translations-l10n libgl-dev libbenchmark-dev libssl-dev openssl)
if ((WITH_WINE)); then
    PACKAGES+=(wine wine64 g++-mingw-w64-x86-64-win32)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Clones in other folders (CI) share the cache: paths are hashed relative to the checkout.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
elif ((WITH_WINE)); then
    cmake "$BUILD" >/dev/null # finds the cross compiler installed just now
fi
cmake --build "$BUILD" -j2
