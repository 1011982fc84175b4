#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in build-asan,
# gathers their seed corpora from the demo installation and the test fixtures, and runs each target.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  time per target (default 60); 0 builds and seeds only, unless FUZZ_RUNS is set
#   TARGET   names without "fuzz_" (default: all)
# Environment: FUZZ_RUNS=N stops each target after N runs instead of after SECONDS;
#              FUZZ_MAX_LEN=N the longest input tried, in bytes (default 65536);
#              FUZZ_TIMEOUT=S seconds one input may take (default 10; the clock is the wall's, so a
#              campaign sharing a busy machine at a low priority wants more, lest a starved run be
#              reported as a time-out);
#              FUZZ_ASAN_OPTIONS the sanitizer's options (default: leaks checked, no allocation stacks
#              recorded, which more than halves the time of the reader targets; a found input replayed
#              on its own, as the failure message says, shows them).
# Inputs that fail are written to build-asan/found/<target>/; once the fault is mended, copy them to fuzz/regressions/<target>/ so that every test run replays them.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_PER_TARGET="${1:-60}"
shift || true
TARGETS=(tokenizer catalogue physics load_weights scenario_header scenario entry_text depot settings
         launcher_settings keyboard rules)
MAX_LEN="${FUZZ_MAX_LEN:-65536}"
[[ "$MAX_LEN" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_MAX_LEN must be a positive number of bytes" >&2; exit 2; }
TIMEOUT="${FUZZ_TIMEOUT:-10}"
[[ "$TIMEOUT" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_TIMEOUT must be a positive number of seconds" >&2; exit 2; }
if (($#)); then
    TARGETS=("$@")
fi

BUILD="$("$ROOT/scripts/asan-configure.sh")"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
# The demo generator of the normal build serves when it is there.
GENERATOR="$ROOT/build/tools/demo/peronik-demo"
WANTED=()
[ -x "$GENERATOR" ] || { WANTED+=(peronik-demo); GENERATOR="$BUILD/tools/demo/peronik-demo"; }
cmake --build "$BUILD" -j2 --target "${WANTED[@]}" $(printf 'fuzz_%s ' "${TARGETS[@]}")

# Seed corpora: the files of the demo installation and the fixtures each reader reads.
DEMO="$BUILD/demo"
[ -d "$DEMO" ] || "$GENERATOR" "$DEMO" >/dev/null
FIX="$ROOT/tests/fixtures"
seed() { # target, then find arguments
    local target="$1"; shift
    local dir="$BUILD/corpus/$target"
    mkdir -p "$dir"
    find "$DEMO" "$FIX" -type f "$@" -size -256k -exec cp -t "$dir" --backup=numbered {} + 2>/dev/null || true
    cp "$ROOT/fuzz/regressions/$target/"* "$dir/" 2>/dev/null || true
}
seed tokenizer \( -iname '*.scn' -o -iname '*.fiz' -o -iname 'textures.txt' \)
seed catalogue -iname 'textures*.txt'
seed physics -iname '*.fiz'
seed load_weights -iname '*weights*'
seed scenario_header \( -iname '*.scn' -o -iname '*.scm' -o -iname '*.inc' \)
seed scenario \( -iname '*.scn' -o -iname '*.scm' -o -iname '*.inc' \)
seed entry_text \( -iname '*.scn' -o -iname '*.inc' -o -iname '*clipboard*' \)
seed depot \( -iname 'magazyn*' -o -ipath '*depot*' \)
seed settings \( -iname 'rx18*.ini' -o -ipath '*settings*' -iname '*.ini' \)
seed launcher_settings \( -iname 'peronik*.ini' \)
seed keyboard -iname '*keyboard*'
seed rules \( -iname 'reguly*' -o -iname 'rules*.txt' \)

# A run count fuzzes whatever SECONDS says ("fuzz.sh 0 TARGET" with FUZZ_RUNS set runs it).
((SECONDS_PER_TARGET > 0)) || [ -n "${FUZZ_RUNS:-}" ] || exit 0
mkdir -p "$BUILD/logs"
status=0
for t in "${TARGETS[@]}"; do
    found="$BUILD/found/$t"
    mkdir -p "$found" "$BUILD/corpus/$t"
    # A target's dictionary, where it has one: words of its format the mutations splice in.
    dict=()
    [ -f "$ROOT/fuzz/dict/$t.dict" ] && dict=(-dict="$ROOT/fuzz/dict/$t.dict")
    limit=(-max_total_time="$SECONDS_PER_TARGET")
    [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
    echo "== fuzz_$t: ${FUZZ_RUNS:-$SECONDS_PER_TARGET s}${FUZZ_RUNS:+ runs}, inputs up to $MAX_LEN bytes"
    # -timeout: one input taking seconds is a fault of its own (unbounded work on hostile data).
    if ! ASAN_OPTIONS="${FUZZ_ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=0}" "$BUILD/fuzz/fuzz_$t" "${limit[@]}" "${dict[@]}" -timeout="$TIMEOUT" -rss_limit_mb=2048 \
          -max_len="$MAX_LEN" -artifact_prefix="$found/" -print_final_stats=1 \
          "$BUILD/corpus/$t" >"$BUILD/logs/$t.log" 2>&1; then
        status=1
        echo "   FAILED: see $BUILD/logs/$t.log and the input in $found"
        echo "   the full report, with allocation stacks: $BUILD/fuzz/fuzz_$t $found/<input>"
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$BUILD/logs/$t.log" | tail -1 || true
done
exit $status
