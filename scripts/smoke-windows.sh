#!/usr/bin/env bash
# Smoke test of the Windows package, as a player would use it: the zip unpacked into a demo installation
# whose simulator is the Windows stand-in; Peronik.exe opened under Wine with the real Windows platform
# plugin on a virtual X display until its first paint, then START through peronik-cli.exe start, which
# must start the stand-in with the generated scenario. Only what the zip holds is used (no toolchain on
# Wine's path). --screenshot FILE also keeps a picture of the window.
# Usage: scripts/smoke-windows.sh [--screenshot FILE]        (after scripts/setup.sh --windows)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SHOT=""
if [ "${1:-}" = "--screenshot" ]; then
    SHOT="$(realpath -m "$2")"
fi
. "$ROOT/scripts/windows-env.sh"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
# A prefix of its own: Wine's desktop process belongs to the display it was started on, and the suites'
# prefix runs without one.
export WINEPREFIX="$PERONIK_WINDOWS_CACHE/wine-smoke"

cmake --build "$ROOT/build-windows" --target package >/dev/null
ZIP="$(ls "$ROOT"/build-windows/Peronik-*-win64.zip)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DIR="$WORK/Velmora"
"$ROOT/build/tools/demo/peronik-demo" --standin "$ROOT/build-windows/tools/standin/rx18.exe" "$DIR" >/dev/null
unzip -oq "$ZIP" -d "$DIR"
# No automatic update check today (the last one is dated today; days since 30 December 1899), and any
# check would ask loopback only, where nothing listens.
printf 'UpdateURL=https://127.0.0.1:9/\r\nLastUpdate=%d\r\n' $(( $(date +%s) / 86400 + 25569 )) > "$DIR/peronik/peronik.ini"

fail() { echo "smoke test: $*" >&2; exit 1; }
# Every Wine program below runs on one virtual display.
wine_on_display() { timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'wineserver -k 2>/dev/null; "$@"; rc=$?; wineserver -k; exit $rc' bash "$@"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wine_on_display wineboot -i >/dev/null 2>&1 || true
fi

# First paint with the Windows platform plugin, on a virtual display.
out="$(cd "$DIR" && wine_on_display "$PERONIK_WINE" Peronik.exe --quit-after-first-paint 2>"$WORK/wine.err" | tr -d "\r")" \
    || fail "Peronik.exe did not reach its first paint: $(tail -n 5 "$WORK/wine.err")"
[ "$out" = "first paint" ] || fail "Peronik.exe printed '$out' instead of 'first paint'"
echo "Peronik.exe painted its window"

if [ -n "$SHOT" ]; then
    (cd "$DIR" && wine_on_display bash -c '
        "$0" Peronik.exe >/dev/null 2>&1 &
        # Until the main window is up (the splash has the same caption but is 400 pixels wide).
        for i in $(seq 90); do
            sleep 1
            xwininfo -root -tree 2>/dev/null | grep -E "\"Peronik Velmora\"" | grep -qE " [6-9][0-9]{2,}x[0-9]+|[0-9]{4,}x[0-9]+" && break
        done
        sleep 5
        import -window root "$1"' "$PERONIK_WINE" "$SHOT") || fail "no screenshot"
    echo "screenshot: $SHOT"
fi

# START from the command line: the stand-in records its working folder and arguments.
rm -f "$DIR/standin-record.txt"
(cd "$DIR" && timeout 120 "$PERONIK_WINE" peronik-cli.exe start demo_osobowy >"$WORK/start.out" 2>"$WORK/start.err") \
    || fail "peronik-cli.exe start failed: $(cat "$WORK/start.err")"
for i in $(seq 30); do [ -s "$DIR/standin-record.txt" ] && break; sleep 1; done
[ -s "$DIR/standin-record.txt" ] || fail "the stand-in was not started ($(cat "$WORK/start.out"))"
record="$(tr -d '\r' < "$DIR/standin-record.txt")"
IFS=$'\t' read -r cwd a1 a2 a3 rest <<<"$record"
[ "$a1" = "-s" ] && [ "$a2" = "\$demo_osobowy.scn" ] && [ "$a3" = "-v" ] \
    || fail "the stand-in was started with: $record"
case "$cwd" in
    *[Vv]elmora) ;;
    *) fail "the stand-in's working folder is $cwd, not the installation" ;;
esac
[ -f "$DIR/scenery/\$demo_osobowy.scn" ] || fail "no generated scenario"
echo "peronik-cli.exe start started the stand-in: $record"
