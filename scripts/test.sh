#!/usr/bin/env bash
# Builds everything and runs every test. `--sanitize` uses the address/undefined-behaviour
# sanitizer build instead of the debug one; other arguments go to ctest (e.g. -R Prefs).
# Fails when a test fails and when no test ran at all.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

preset=debug
ctest_args=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) preset=asan ;;
    *) ctest_args+=("$arg") ;;
  esac
done

bash scripts/deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" "${ctest_args[@]}"
