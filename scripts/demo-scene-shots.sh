#!/bin/sh
# Pictures of the developer test scenes of the promotion library and the services layer, each
# opened with --test-scene and played by its steps in scripts/demo-scene-shots/, saved in docs/.
#   scripts/demo-scene-shots.sh [build folder, default build/debug]
set -e
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
for scene in QuelixSystemDemo QuelixCacheTest AdsTestDemo SDKDemoScene SDKBannarTest; do
  data="$(mktemp -d)"
  xvfb-run -a -s '-screen 0 1280x720x24' "$build/app/cityworks" --headless --data-dir "$data" \
    --test-scene "$scene" --script "scripts/demo-scene-shots/$scene.txt"
  rm -rf "$data"
done
