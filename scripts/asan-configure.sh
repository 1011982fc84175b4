#!/usr/bin/env bash
# Configures build-asan: clang with AddressSanitizer and UndefinedBehaviorSanitizer, the code built
# for libFuzzer's coverage too, so one build serves the sanitizer test run (scripts/test.sh --sanitize)
# and the fuzz targets (scripts/fuzz.sh). Installs clang and its runtime when missing.
# Usage: scripts/asan-configure.sh    (prints the build directory)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-asan"

"$ROOT/scripts/setup.sh" --packages-only >&2
PACKAGES=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS="$SAN -fsanitize=fuzzer-no-link" \
        -DCMAKE_EXE_LINKER_FLAGS="$SAN" \
        -DPERONIK_BUILD_FUZZ=ON -DPERONIK_BUILD_TESTS=ON -DPERONIK_BUILD_BENCH=OFF >&2
fi
echo "$BUILD"
