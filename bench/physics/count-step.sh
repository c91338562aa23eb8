#!/bin/sh
# Instructions per measured physics step (set-up excluded) from callgrind, with and without the
# wheel rays: the step's inclusive count, the rays' inclusive count inside it, and the difference.
# Release build.
#   bench/physics/count-step.sh <build dir> ours|raw <cars> <boxes>
set -eu
build=$1 side=$2 cars=$3 boxes=$4
case $side in
    ours) filter="BM_PhysicsStepWithCars/$cars/$boxes/" step='MeasuredPhysicsStep' once='engine::PhysicsSystem::FixedStep' ray='engine::PhysicsSystem::Impl::RaycastCached' ;;
    raw) filter="BM_RawBulletVehicleStep/$cars/$boxes/" step='MeasuredRawStep' once='btDiscreteDynamicsWorld::stepSimulation' ray='btDefaultVehicleRaycaster::castRay' ;;
    *) echo "ours or raw"; exit 2 ;;
esac
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" --compress-strings=no --toggle-collect="*$step*" \
    "$build/bench/cw_bench" --benchmark_filter="$filter" >"$out/log" 2>&1 ||
    { cat "$out/log"; exit 1; }
total=$(grep -m1 '^summary:' "$out/cg" | awk '{print $2}')
# Steps: the calls of the function the measured step calls once.
calls=$(awk -v fn="$once" '
    /^cfn=/ { target = index($0, fn) > 0 }
    /^calls=/ { if (target) { split($1, a, "="); n += a[2] } target = 0 }
    END { print n + 0 }' "$out/cg")
rays=$(callgrind_annotate --inclusive=yes --threshold=100 "$out/cg" 2>/dev/null |
    awk -v fn="$ray" 'index($0, fn) > 0 { gsub(",", "", $1); print $1; exit }')
rays=${rays:-0}
[ "$calls" -gt 0 ] || { echo "no calls of $once"; exit 1; }
echo "$side $cars cars $boxes boxes: $((total / calls)) instructions per step," \
    "$((rays / calls)) in wheel rays, $(((total - rays) / calls)) without them," \
    "$(((total - rays) / calls / cars)) per car"
