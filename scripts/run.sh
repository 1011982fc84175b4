#!/usr/bin/env bash
# Builds Peronik and starts it. Without --dir it opens the demo installation, generating it first.
# Usage: scripts/run.sh [--dir PATH] [other peronik arguments...]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

"$ROOT/scripts/setup.sh" "$BUILD"

args=("$@")
has_dir=0
for a in "${args[@]}"; do [[ "$a" == --dir || "$a" == --dir=* ]] && has_dir=1; done
if [ $has_dir -eq 0 ]; then
    DEMO="$BUILD/demo"
    if [ ! -f "$DEMO/.peronik-demo" ]; then
        "$BUILD/tools/demo/peronik-demo" "$DEMO"
    fi
    # The demo has no update server of its own: no automatic check reaches the built-in address.
    args=(--dir "$DEMO" --no-update-check "${args[@]}")
fi
exec "$BUILD/app/peronik" "${args[@]}"
