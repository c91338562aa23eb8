#!/bin/sh
# Pictures of the more-games window's promoted tab with its page dots (the first page, then the
# page the idle advance turned to), served by the local promotion server, written into docs/ by
# the drawing test that checks them.
#   scripts/promotion-page-dots-shots.sh [build folder, default build/debug]
set -e
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
PROMOTION_SHOTS_DIR="$PWD/docs" xvfb-run -a -s '-screen 0 1280x720x24' \
  "$build/tests/promotion/ui/gl/promotion_ui_gl_tests" --gtest_filter='MoreGamesPageDotsPicturesTest.*:MoreGamesWindowPicturesTest.*'
