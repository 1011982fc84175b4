#!/usr/bin/env bash
# Builds Qt 6.4.2 (qtbase) and OpenSSL for 64-bit Windows with Debian's MinGW-w64 (posix threads), from
# Debian 12's own source packages, into WORKDIR/qt6-mingw and WORKDIR/openssl-mingw. The sources are
# fetched through an apt configuration of its own in WORKDIR: the system's apt sources stay as they are.
# About an hour on two cores. scripts/setup.sh --windows runs it when no PERONIK_WINDOWS_TOOLCHAIN is given.
# Usage: scripts/build-windows-toolchain.sh WORKDIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 WORKDIR" >&2; exit 2; }
W="$(mkdir -p "$1" && cd "$1" && pwd)"
JOBS="${PERONIK_JOBS:-$(nproc)}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils >/dev/null

# deb-src entries made from the system's deb entries, in a folder of our own.
mkdir -p "$W/apt/lists/partial" "$W/src"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$W/apt/debian.sources"
fi
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$W/apt/debian.list"
fi
APT=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$W/apt" -o Dir::State::Lists="$W/apt/lists")
apt-get "${APT[@]}" update -qq
(cd "$W/src" && apt-get "${APT[@]}" source --download-only qt6-base=6.4.2+dfsg-10 openssl >/dev/null)
(cd "$W/src" && tar xf qt6-base_6.4.2+dfsg.orig.tar.xz && tar xzf openssl_*.orig.tar.gz)

TOOLCHAIN="$W/mingw-w64-x86_64.cmake"
cat > "$TOOLCHAIN" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC

STAGE="$W/stage"
rm -rf "$STAGE"
# OpenSSL: libcrypto checks the update lists' Ed25519 signatures.
(cd "$W/src"/openssl-3.* && ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- \
    --prefix="$W/openssl-mingw" --openssldir="$W/openssl-mingw/ssl" no-tests shared >/dev/null &&
    make -j"$JOBS" build_libs >/dev/null && make DESTDIR="$STAGE" install_dev >/dev/null)

# qtbase. Debian's source lacks the tablet library, so tablet events are off; the Windows platform plugin
# of this Qt needs OpenGL; TLS through the system's Schannel.
QTSRC="$W/src/qtbase-everywhere-src-6.4.2"
cmake -S "$QTSRC" -B "$W/qtbuild" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$W/qt6-mingw" -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_opengl=ON -DINPUT_opengl=desktop -DFEATURE_openssl=OFF -DFEATURE_schannel=ON \
    -DINPUT_pcre=qt -DINPUT_harfbuzz=qt -DINPUT_freetype=qt -DINPUT_libpng=qt -DINPUT_libjpeg=qt >/dev/null
cmake --build "$W/qtbuild" --parallel "$JOBS" >/dev/null
DESTDIR="$STAGE" cmake --install "$W/qtbuild" >/dev/null

rm -rf "$W/qt6-mingw" "$W/openssl-mingw"
mv "$STAGE$W/qt6-mingw" "$STAGE$W/openssl-mingw" "$W/"
cp "$TOOLCHAIN" "$W/qt6-mingw/lib/cmake/"
echo "Qt for Windows: $W/qt6-mingw   OpenSSL for Windows: $W/openssl-mingw"
