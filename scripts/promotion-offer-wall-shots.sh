#!/bin/sh
# Pictures of the offer wall against the local promotion server, saved under docs/: the cover with
# the wall's entry, the wall with its offer-wall cards; then, in a second run over the same data
# with the first card's game installed, the entry waiting for the claim and the reward it pays.
#   CW_BUILD_DIR=build/<yours> scripts/promotion-offer-wall-shots.sh
set -e
cd "$(dirname "$0")/.."
data="$(mktemp -d "${TMPDIR:-/tmp}/cw-offer-wall.XXXXXX")"
trap 'rm -rf "$data"' EXIT
run() {
  xvfb-run -a -s '-screen 0 1280x720x24' scripts/run.sh --promotion --headless --data-dir "$data" "$@"
}
run --script scripts/promotion-offer-wall-shots.txt
# The first card is the catalogue's first promoted game, "Road Builder".
run --installed com.example.roadbuilder --script scripts/promotion-offer-wall-claim-shots.txt
