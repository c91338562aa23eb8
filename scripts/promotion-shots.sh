#!/bin/sh
# Pictures of the house banner over "City" (with the promoted game's icon from the local promotion
# server), of the house interstitial and of the full-screen one, written into docs/ by the drawing
# test that checks them.
#   scripts/promotion-shots.sh [build folder, default build/debug]
set -e
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
PROMOTION_SHOTS_DIR="$PWD/docs" xvfb-run -a -s '-screen 0 1280x720x24' \
  "$build/tests/promotion/ui/gl/promotion_ui_gl_tests" --gtest_filter='HouseAdPicturesTest.*'
