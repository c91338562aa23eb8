#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; only the missing ones.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache
  # libraries
  libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  libsdl2-dev libepoxy-dev libsqlite3-dev libssl-dev libpng-dev
  # video decoding for the promotion video player (tests encode their clip with the same libraries)
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  # headless display, software GL, fonts and test certificates
  xvfb libgl1-mesa-dri fonts-dejavu-core openssl
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$pkg")
done

if (( ${#missing[@]} == 0 )); then
  exit 0
fi

echo "deps.sh: installing ${missing[*]}" >&2
if (( EUID == 0 )); then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "deps.sh: not root and no sudo; install these by hand: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
