#!/usr/bin/env bash
# Prints every peronik-cli dump of one installation with the Linux build and with the Windows build
# (under Wine, Polish code page) and compares them: they must be the same, the installation's own path
# aside (each system writes it its own way). Without arguments the demo installation and a small
# generated large installation are compared.
# Usage: scripts/compare-dumps-windows.sh [INSTALLATION...]        (after scripts/setup.sh --windows)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$ROOT/scripts/windows-env.sh"
LINUX_CLI="$ROOT/build/cli/peronik-cli"
WINDOWS_CLI="$ROOT/build-windows/cli/peronik-cli.exe"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

installations=("$@")
if [ ${#installations[@]} -eq 0 ]; then
    standin="$ROOT/build-windows/tools/standin/rx18.exe"
    "$ROOT/build/tools/demo/peronik-demo" --standin "$standin" "$WORK/demo" >/dev/null 2>&1
    "$ROOT/build/tools/biginstall/peronik-biginstall" --standin "$standin" --scale 0.1 "$WORK/big" >/dev/null 2>&1
    # Only the Windows stand-in, so that both systems find the same simulator executable.
    rm -f "$WORK/demo/rx18" "$WORK/big/rx18"
    installations=("$WORK/demo" "$WORK/big")
fi

# The installation's path in both spellings becomes DIR, with "/" between the folders after it; the
# resolution list is the display's, not the installation's.
normalise() {
    DIR="$1" perl -0pe '
        my $dir = $ENV{DIR};
        (my $win = "Z:$dir") =~ s{/}{\\\\}g;
        s{\Q$win\E((?:\\\\[^"\\]*)*)}{ my $rest = $1; $rest =~ s{\\\\}{/}g; "DIR$rest" }ge;
        s{\Q$dir\E}{DIR}g;
        s{"cbResolution": \{.*?\n        \}}{"cbResolution": (the display\x27s)}s;
    '
}

failures=0
compare() { # compare DIR NAME ARGS...
    local dir="$1" name="$2"
    shift 2
    local lrc=0 wrc=0
    (cd "$WORK" && "$LINUX_CLI" --dir "$dir" --seed 7 "$@" >"$WORK/linux.out" 2>"$WORK/linux.err") || lrc=$?
    (cd "$WORK" && "$PERONIK_WINE" "$WINDOWS_CLI" --dir "Z:${dir//\//\\}" --seed 7 "$@" >"$WORK/windows.out" 2>"$WORK/windows.err") || wrc=$?
    normalise "$dir" <"$WORK/linux.out" >"$WORK/linux.norm"
    normalise "$dir" <"$WORK/windows.out" >"$WORK/windows.norm"
    if [ $lrc -ne $wrc ] || ! cmp -s "$WORK/linux.norm" "$WORK/windows.norm"; then
        echo "DIFFERENT  $name: exit $lrc (Linux) / $wrc (Windows)"
        diff "$WORK/linux.norm" "$WORK/windows.norm" | head -n 20 || true
        failures=$((failures + 1))
    else
        echo "same       $name ($(wc -c <"$WORK/linux.out") bytes)"
    fi
}

for dir in "${installations[@]}"; do
    dir="$(cd "$dir" && pwd)"
    label="$(basename "$dir")"
    for command in catalogue physics loads scenarios log settings depot keyboard labels; do
        compare "$dir" "$label $command" $command
    done
    compare "$dir" "$label labels --lang en" labels --lang en
    for kind in 0 1 2 6 7 8; do
        compare "$dir" "$label search --by $kind" search --by $kind --text ka
    done
    compare "$dir" "$label search --by 5" search --by 5 --text "" --from 1990-01-01 --to 2030-12-31
    for type in 0 1 2 3; do
        compare "$dir" "$label texbase --type $type" texbase --type $type
    done
    # Every scenario of the demo, the first twelve of a large installation: full parse and a livery draw.
    "$LINUX_CLI" --dir "$dir" scenarios | sed -n 's/^        "Name": "\(.*\)",$/\1/p' | head -n 12 >"$WORK/names"
    while IFS= read -r scenario; do
        compare "$dir" "$label scenario $scenario" scenario "$scenario"
        compare "$dir" "$label randomize $scenario" randomize "$scenario"
    done <"$WORK/names"
done
echo "$failures different"
[ "$failures" -eq 0 ]
