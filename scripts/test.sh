#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Exits non-zero on any failure.
# Usage: scripts/test.sh [ctest arguments...]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

"$ROOT/scripts/setup.sh" "$BUILD"

# The logic layers never include widgets.
if grep -rlE '#include\s*<(QtWidgets/)?Q(Widget|Application|MessageBox|Dialog)' \
        "$ROOT"/src/core "$ROOT"/src/formats "$ROOT"/src/trainsets "$ROOT"/src/launch \
        "$ROOT"/src/settings "$ROOT"/src/update; then
    echo "error: widget headers in the logic layers (files listed above)" >&2
    exit 1
fi
# Only the update library talks to the network and to OpenSSL.
if grep -rlE '#include\s*<(QtNetwork/)?(QNetwork|QSsl|QTcp|QUdp|QHttp)|#include\s*<openssl/' \
        "$ROOT"/src --exclude-dir=update; then
    echo "error: network or OpenSSL headers outside src/update (files listed above)" >&2
    exit 1
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j2 "$@"
