#!/usr/bin/env bash
# Runs a program of the Windows build under Wine with a Polish system code page; CTest's emulator for
# build-windows. QtTest suites write their report to a file (Wine loses a console program's output
# when nobody reads it as a console), which is printed when the suite ends.
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"
program="$1"
shift
# Wine hands a program none of the QT_ variables of its environment; named with WINE in front, a
# variable reaches it without the prefix.
for name in $(compgen -e); do
    [[ "$name" == QT_* ]] && export "WINE$name=${!name}"
done
if grep -q "Qt6Test.dll" "$program" 2>/dev/null; then
    report="$(mktemp --suffix=.txt)"
    "$PERONIK_WINE" "$program" -o "Z:${report//\//\\},txt" "$@"
    rc=$?
    cat "$report" 2>/dev/null
    rm -f "$report"
    exit $rc
fi
exec "$PERONIK_WINE" "$program" "$@"
