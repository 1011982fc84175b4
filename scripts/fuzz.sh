#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into build-fuzz,
# gathers their seed corpora from the demo installation and the test fixtures, and runs each target.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  time per target (default 60); 0 builds and seeds only
#   TARGET   names without "fuzz_" (default: all)
# Environment: FUZZ_RUNS=N stops each target after N runs instead of after SECONDS. Inputs that fail are written to build-fuzz/found/<target>/; once
# the fault is mended, copy them to fuzz/regressions/<target>/ so that every test run replays them.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_PER_TARGET="${1:-60}"
shift || true

PACKAGES=(clang-14 libclang-rt-14-dev cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

TARGETS=(tokenizer catalogue physics load_weights scenario_header scenario entry_text depot settings
         launcher_settings keyboard)
if (($#)); then
    TARGETS=("$@")
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS="$SAN -fsanitize=fuzzer-no-link" \
        -DCMAKE_EXE_LINKER_FLAGS="$SAN" \
        -DPERONIK_BUILD_FUZZ=ON -DPERONIK_BUILD_TESTS=OFF -DPERONIK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j2 --target peronik-demo $(printf 'fuzz_%s ' "${TARGETS[@]}")

# Seed corpora: the files of the demo installation and the fixtures each reader reads.
DEMO="$BUILD/demo"
[ -d "$DEMO" ] || "$BUILD/tools/demo/peronik-demo" "$DEMO" >/dev/null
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

((SECONDS_PER_TARGET > 0)) || exit 0
mkdir -p "$BUILD/logs"
status=0
for t in "${TARGETS[@]}"; do
    found="$BUILD/found/$t"
    mkdir -p "$found" "$BUILD/corpus/$t"
    limit=(-max_total_time="$SECONDS_PER_TARGET")
    [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
    echo "== fuzz_$t: ${FUZZ_RUNS:+$FUZZ_RUNS runs}${FUZZ_RUNS:-$SECONDS_PER_TARGET s}"
    # -timeout: one input taking seconds is a fault of its own (unbounded work on hostile data).
    if ! ASAN_OPTIONS=detect_leaks=1 "$BUILD/fuzz/fuzz_$t" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
          -max_len=65536 -artifact_prefix="$found/" -print_final_stats=1 \
          "$BUILD/corpus/$t" >"$BUILD/logs/$t.log" 2>&1; then
        status=1
        echo "   FAILED: see $BUILD/logs/$t.log and the input in $found"
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$BUILD/logs/$t.log" | tail -1 || true
done
exit $status
