#!/bin/sh
# Instructions per committed store write on the writing thread, from callgrind (a checkpoint run
# inside a write counts; one on the store's own thread does not). Release build.
#   bench/store/count-write.sh <build dir> [min seconds]
set -eu
build=$1 seconds=${2:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" --compress-strings=no --toggle-collect='engine::Prefs::SetInt*' \
    "$build/bench/cw_bench" --benchmark_filter='BM_PrefsSetIntDistinctKeys' --benchmark_min_time="$seconds" \
    >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
total=$(grep -m1 '^summary:' "$out/cg" | awk '{print $2}')
calls=$(awk '/^cfn=/ { target = index($0, "sqlite3_step") > 0 }
    /^calls=/ { if (target) { split($1, a, "="); n += a[2] } target = 0 }
    END { print n + 0 }' "$out/cg")
[ "$calls" -gt 0 ] || { echo "no writes counted"; exit 1; }
echo "$calls writes: $((total / calls)) instructions per write on the writing thread"
