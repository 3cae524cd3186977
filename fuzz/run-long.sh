#!/usr/bin/env bash
# Long fuzzing runs, outside CI: every fuzz target (or the ones named) runs
# to RUNS executions on a copy of its corpus; then fuzz/corpus/<name> is made
# anew from its hand-made seeds and whatever of the old corpus and of the run
# adds coverage to them (-merge=1), so it stays minimal and the seeds keep
# their names (-n 0 only minimises); a line per target says how far it got.
# A crash is kept in fuzz/artifacts/ and makes the script fail after the
# other targets ran.
#
# The long run uses an optimised build with libstdc++'s bounds assertions but
# without AddressSanitizer and UBSan, which cut the executions a second to a
# third or less; afterwards every input of the merged corpus runs once more
# under both sanitizers, so a fault they alone see is still caught.
#
#   fuzz/run-long.sh [-n RUNS] [-t SECONDS] [-b BUILD] [-s BUILD] [TARGET...]
#
#   -n RUNS     executions per target (default 10000000)
#   -t SECONDS  stop a target after this long even if RUNS are not reached
#   -b BUILD    the build folder of the long run (default build-fuzz,
#               configured when missing: core only, clang-14, -O3, assertions)
#   -s BUILD    the build folder of the replay (default build-fuzz-sanitize,
#               configured when missing: the same with ASan and UBSan)
#   TARGET      e.g. csv or fuzz_csv; every target when none is named
#
# Summary lines: target, executions, cov: (edges) and ft: (features) at the
# end, corpus files before and after the merge, UTC date, and the outcome.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS=10000000
SECONDS_LIMIT=0
BUILD="$ROOT/build-fuzz"
SANITIZE_BUILD="$ROOT/build-fuzz-sanitize"
while getopts "n:t:b:s:" option; do
    case "$option" in
    n) RUNS="$OPTARG" ;;
    t) SECONDS_LIMIT="$OPTARG" ;;
    b) BUILD="$(realpath -m "$OPTARG")" ;;
    s) SANITIZE_BUILD="$(realpath -m "$OPTARG")" ;;
    *) sed -n '15,23p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

configure() { # folder, ON or OFF for the sanitizers
    if [[ ! -f "$1/build.ninja" ]]; then
        cmake -S "$ROOT" -B "$1" -G Ninja -DKRV_CORE_ONLY=ON -DKRV_SANITIZE="$2" -DKRV_FUZZ=ON \
            -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS >/dev/null
    fi
}
configure "$BUILD" OFF
configure "$SANITIZE_BUILD" ON

targets=()
if (($#)); then
    for name in "$@"; do targets+=("fuzz_${name#fuzz_}"); done
else
    for source in "$ROOT"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build "$BUILD" --target "${targets[@]}"
cmake --build "$SANITIZE_BUILD" --target "${targets[@]}"

mkdir -p "$ROOT/fuzz/artifacts"
failed=0
for target in "${targets[@]}"; do
    name="${target#fuzz_}"
    corpus="$ROOT/fuzz/corpus/$name"
    mkdir -p "$corpus"
    work="$(mktemp -d)"
    log="$(mktemp)"
    cp -r "$corpus"/. "$work"/
    before="$(find "$corpus" -type f | wc -l)"
    outcome=ok
    if ! "$BUILD/fuzz/$target" -runs="$RUNS" -max_total_time="$SECONDS_LIMIT" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$ROOT/fuzz/artifacts/$name-" \
        "$work" >"$log" 2>&1; then
        outcome="FAILED (see fuzz/artifacts/$name-*)"
        tail -n 40 "$log" >&2
        failed=1
    fi
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    coverage="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)"
    # The corpus is made anew, so it stays minimal: the hand-made seeds (the
    # files not named by their SHA-1), then whatever of the old corpus and of
    # this run reaches something they do not, smallest first.
    fresh="$(mktemp -d)"
    find "$corpus" -maxdepth 1 -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' \
        -exec cp {} "$fresh"/ \;
    if "$BUILD/fuzz/$target" -merge=1 -timeout=10 -rss_limit_mb=2048 "$fresh" "$corpus" "$work" \
        >>"$log" 2>&1; then
        find "$corpus" -maxdepth 1 -type f -delete
        cp "$fresh"/* "$corpus"/
    else
        echo "$target: the merge failed; the corpus is left as it was" >&2
    fi
    rm -rf "$fresh"
    after="$(find "$corpus" -type f | wc -l)"
    # Every input once under the sanitizers.
    if ! "$SANITIZE_BUILD/fuzz/$target" -runs=0 -timeout=60 -rss_limit_mb=2048 \
        -artifact_prefix="$ROOT/fuzz/artifacts/$name-sanitized-" "$corpus" >"$log" 2>&1; then
        outcome="FAILED under the sanitizers (see fuzz/artifacts/$name-sanitized-*)"
        tail -n 40 "$log" >&2
        failed=1
    fi
    printf '%s\t%s executions\t%s\tcorpus %s -> %s\t%s\t%s\n' "$name" "${executions:-?}" \
        "${coverage:-cov: ? ft: ?}" "$before" "$after" "$(date -u +%Y-%m-%d)" "$outcome"
    rm -rf "$work" "$log"
done
exit "$failed"
