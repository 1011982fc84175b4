#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Exits non-zero on any failure.
# Usage: scripts/test.sh [--sanitize | --windows] [ctest arguments...]
#   --sanitize  builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
#               (kept apart from build/) and runs the suite there
#   --windows   cross-builds for Windows in build-windows (scripts/setup.sh --windows) and runs every
#               suite under Wine with a Polish system code page, in parallel: one line per suite and
#               a closing "N passed, N failed"
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

if [ "${1:-}" = "--windows" ]; then
    shift
    "$ROOT/scripts/setup.sh" --windows "$BUILD"
    . "$ROOT/scripts/windows-env.sh"
    WBUILD="$ROOT/build-windows"
    # One Wine server for the whole run, started before the suites so none waits for another's start.
    wineserver -p60 >/dev/null 2>&1 || true
    log="$WBUILD/Testing/windows-run.log"
    mkdir -p "$WBUILD/Testing"
    set +e
    ctest --test-dir "$WBUILD" --output-on-failure -j"${PERONIK_WINDOWS_JOBS:-$(nproc)}" "$@" >"$log" 2>&1
    rc=$?
    set -e
    # One line per suite, then what failed with its output, then the count.
    grep -E '^ *[0-9]+/[0-9]+ Test +#' "$log" | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: //; s/ \.+ */ /; s/\*\*\*//'
    if [ $rc -ne 0 ]; then
        echo
        echo "Output of the suites that failed ($log):"
        awk '/^ *[0-9]+\/[0-9]+ Test +#/ { show = ($0 ~ /\*\*\*/) } show' "$log" | grep -vE '^PASS   :' | head -n 400
    fi
    passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.* Passed' "$log" || true)
    failed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.*\*\*\*' "$log" || true)
    [ $rc -eq 0 ] || [ "$failed" -gt 0 ] || failed=1 # ctest itself failed
    # The same dumps as the Linux build, and the package as a player unpacks it (not when only some
    # suites were asked for).
    if [ $# -eq 0 ]; then
        for check in compare-dumps-windows smoke-windows; do
            if "$ROOT/scripts/$check.sh" >"$WBUILD/Testing/$check.log" 2>&1; then
                echo "$check Passed"
                passed=$((passed + 1))
            else
                echo "$check Failed"
                grep -vE '^same ' "$WBUILD/Testing/$check.log" | tail -n 40
                failed=$((failed + 1))
            fi
        done
    fi
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
fi

if [ "${1:-}" = "--sanitize" ]; then
    shift
    BUILD="$("$ROOT/scripts/asan-configure.sh")"
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=true
    cmake --build "$BUILD" -j2
    # Leaks of the system's own libraries (fonts, the offscreen platform) are not ours to mend.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    "$ROOT/scripts/setup.sh" "$BUILD"
fi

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

# thread_local objects with destructors corrupt the heap when a thread ends on MinGW-w64 (their
# destructors can run after the thread's storage was freed): only pointers and plain values.
if grep -rnE '^\s*(static\s+)?thread_local\s' "$ROOT"/src "$ROOT"/cli "$ROOT"/app "$ROOT"/tools \
        | grep -vE 'thread_local\s+[A-Za-z_:<>]+\s*\*|thread_local\s+(bool|int|unsigned|char|double|float|qint64|quint64|qsizetype|std::size_t|size_t)\s'; then
    echo "error: thread_local objects with destructors (lines above); use QThreadStorage" >&2
    exit 1
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j2 "$@"
