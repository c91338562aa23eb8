#!/usr/bin/env bash
# Builds the release game and runs it; arguments go to the game (e.g. --editor, --data-dir DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/deps.sh"
# Configure and build in the source folder; the game itself runs from the caller's folder so
# that relative paths in its arguments mean what the caller meant.
(cd "$root" && cmake --preset release >/dev/null)
if ! ninja -C "$root/build/release" -t query cityworks >/dev/null 2>&1; then
  echo "run.sh: there is no game executable yet (target cityworks in app/)" >&2
  exit 1
fi
(cd "$root" && cmake --build --preset release --target cityworks -j "$(nproc)")
exec "$root/build/release/app/cityworks" "$@"
