#!/bin/sh
# Instructions per call of one measured function of one benchmark case, from callgrind (counts
# repeat where wall times do not). Use a release build.
#   bench/count-instructions.sh <build dir> <benchmark filter> <function> [min seconds]
#   bench/count-instructions.sh build/release 'BM_LevelOneFrame/0/' MeasuredLevelFrame
set -eu
build=$1 filter=$2 fn=$3 seconds=${4:-0.01}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" --compress-strings=no --toggle-collect="*$fn*" \
    "$build/bench/cw_bench" --benchmark_filter="$filter" --benchmark_min_time="$seconds" \
    >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
total=$(grep -m1 '^summary:' "$out/cg" | awk '{print $2}')
# Calls of the function: the "calls=" lines in front of its entries in the caller's records.
calls=$(awk -v fn="$fn" '
    /^cfn=/ { target = index($0, fn) > 0 }
    /^calls=/ { if (target) { split($1, a, "="); n += a[2] } target = 0 }
    END { print n + 0 }' "$out/cg")
[ "$calls" -gt 0 ] || { echo "no calls of $fn"; exit 1; }
echo "$filter $fn: $total instructions over $calls calls = $((total / calls)) per call"
