#!/usr/bin/env bash
# Installs what the build needs (Debian packages), configures and builds Peronik.
# Usage: scripts/setup.sh [--with-wine] [--packages-only] [build-dir]     (default: build)
#   --with-wine      also installs Debian's wine and the MinGW-w64 cross compiler (large), for the test
#                    that starts a Windows stand-in simulator through Wine
#   --packages-only  installs the packages and stops
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WITH_WINE=0
PACKAGES_ONLY=0
while [ $# -gt 0 ]; do
    case "$1" in
        --with-wine) WITH_WINE=1 ;;
        --packages-only) PACKAGES_ONLY=1 ;;
        *) break ;;
    esac
    shift
done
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

((PACKAGES_ONLY)) && exit 0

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
