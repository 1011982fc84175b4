#!/usr/bin/env bash
# Installs what the build needs (Debian packages), configures and builds Peronik.
# Usage: scripts/setup.sh [--with-wine] [--windows] [--packages-only] [build-dir]     (default: build)
#   --with-wine      also installs Debian's wine and the MinGW-w64 cross compiler (large), for the test
#                    that starts a Windows stand-in simulator through Wine
#   --windows        also sets up the Windows build: the MinGW-w64 cross compilers, Wine, the Polish
#                    locale, Qt and OpenSSL for Windows (PERONIK_WINDOWS_TOOLCHAIN names a tarball or a
#                    folder holding qt6-mingw/ and openssl-mingw/; without it they are built from
#                    Debian's source packages, about an hour on two cores), a Wine prefix with a Polish
#                    system code page, and the cross build in build-windows
#   --packages-only  installs the packages (and with --windows the toolchain) and stops
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WITH_WINE=0
WINDOWS=0
PACKAGES_ONLY=0
while [ $# -gt 0 ]; do
    case "$1" in
        --with-wine) WITH_WINE=1 ;;
        --windows) WINDOWS=1 ;;
        --packages-only) PACKAGES_ONLY=1 ;;
        *) break ;;
    esac
    shift
done
BUILD="${1:-$ROOT/build}"
JOBS="${PERONIK_JOBS:-$(nproc)}"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

PACKAGES=(cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
          qt6-translations-l10n libgl-dev libbenchmark-dev libssl-dev openssl)
if ((WITH_WINE)); then
    PACKAGES+=(wine wine64 g++-mingw-w64-x86-64-win32)
fi
if ((WINDOWS)); then
    PACKAGES+=(wine wine64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
               locales xz-utils zip unzip xvfb xauth x11-utils imagemagick fonts-dejavu-core)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if ((WINDOWS)); then
    # Wine takes the system code page from the locale: pl_PL.UTF-8 gives windows-1250.
    if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
        echo "Generating the pl_PL.UTF-8 locale"
        if grep -q '^# *pl_PL.UTF-8 UTF-8' /etc/locale.gen; then
            $SUDO sed -i 's/^# *pl_PL.UTF-8 UTF-8/pl_PL.UTF-8 UTF-8/' /etc/locale.gen
        else
            echo 'pl_PL.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
        fi
        $SUDO locale-gen >/dev/null
    fi
    . "$ROOT/scripts/windows-env.sh"
    if [ ! -f "$PERONIK_WINDOWS_TC/qt6-mingw/lib/cmake/mingw-w64-x86_64.cmake" ] \
            || [ -n "${PERONIK_WINDOWS_TOOLCHAIN:-}" -a "$(cat "$PERONIK_WINDOWS_TC/.source" 2>/dev/null)" != "${PERONIK_WINDOWS_TOOLCHAIN:-}" ]; then
        rm -rf "$PERONIK_WINDOWS_TC.new"
        mkdir -p "$PERONIK_WINDOWS_TC.new"
        if [ -z "${PERONIK_WINDOWS_TOOLCHAIN:-}" ]; then
            echo "Building Qt and OpenSSL for Windows from Debian's source packages (about an hour on two cores)"
            "$ROOT/scripts/build-windows-toolchain.sh" "$PERONIK_WINDOWS_CACHE/toolchain-build"
            mv "$PERONIK_WINDOWS_CACHE/toolchain-build/qt6-mingw" "$PERONIK_WINDOWS_CACHE/toolchain-build/openssl-mingw" \
                "$PERONIK_WINDOWS_TC.new/"
        elif [ -d "$PERONIK_WINDOWS_TOOLCHAIN" ]; then
            echo "Copying the Windows toolchain from $PERONIK_WINDOWS_TOOLCHAIN"
            cp -a "$PERONIK_WINDOWS_TOOLCHAIN/qt6-mingw" "$PERONIK_WINDOWS_TOOLCHAIN/openssl-mingw" "$PERONIK_WINDOWS_TC.new/"
        else
            echo "Unpacking the Windows toolchain $PERONIK_WINDOWS_TOOLCHAIN"
            tar xJf "$PERONIK_WINDOWS_TOOLCHAIN" -C "$PERONIK_WINDOWS_TC.new"
        fi
        echo "${PERONIK_WINDOWS_TOOLCHAIN:-}" > "$PERONIK_WINDOWS_TC.new/.source"
        rm -rf "$PERONIK_WINDOWS_TC"
        mv "$PERONIK_WINDOWS_TC.new" "$PERONIK_WINDOWS_TC"
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix $WINEPREFIX (Polish code page)"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
fi

((PACKAGES_ONLY)) && exit 0

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Clones in other folders (CI) share the cache: paths are hashed relative to the checkout.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
elif ((WITH_WINE || WINDOWS)); then
    cmake "$BUILD" >/dev/null # finds the cross compiler installed just now
fi
cmake --build "$BUILD" -j"$JOBS"

if ((WINDOWS)); then
    WBUILD="$ROOT/build-windows"
    TC="$PERONIK_WINDOWS_TC"
    if [ ! -f "$WBUILD/build.ninja" ]; then
        # Tests run under Wine (CTest's emulator); the icons come from the build for this machine.
        "$TC/qt6-mingw/bin/qt-cmake" -S "$ROOT" -B "$WBUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DQT_CHAINLOAD_TOOLCHAIN_FILE="$TC/qt6-mingw/lib/cmake/mingw-w64-x86_64.cmake" \
            -DOPENSSL_INCLUDE_DIR="$TC/openssl-mingw/include" \
            -DLIB_EAY="$TC/openssl-mingw/lib64/libcrypto.dll.a" -DSSL_EAY="$TC/openssl-mingw/lib64/libssl.dll.a" \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/wine-run.sh" \
            -DPERONIK_HOST_ICONS="$BUILD/tools/icons/peronik-icons" \
            -DPERONIK_WINDOWS_TOOLCHAIN_DIR="$TC" \
            -DPERONIK_BUILD_BENCH=OFF >/dev/null
    fi
    cmake --build "$WBUILD" -j"$JOBS"
fi
