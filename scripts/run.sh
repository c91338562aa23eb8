#!/usr/bin/env bash
# Builds the release game and runs it; arguments go to the game (e.g. --editor, --data-dir DIR).
#
#   scripts/run.sh --promotion [game arguments]
# also starts the local promotion server (tools/promoserver) with a generated sample catalogue (a
# dozen promoted games and a dozen others with placeholder pictures), points the game at it with
# the run's own CA through promotion.json in the game's persistent-data folder, and stops the
# server when the game ends. Without --data-dir the run uses a fresh data folder of its own; a
# promotion.json already in the given folder is put back afterwards.
#
# CW_BUILD_DIR=<configured build folder> uses that build instead of the release preset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

promotion=0
if [[ "${1:-}" == "--promotion" ]]; then
  promotion=1
  shift
fi

if [[ -n "${CW_BUILD_DIR:-}" ]]; then
  build="$CW_BUILD_DIR"
else
  bash "$root/scripts/deps.sh"
  # Configure and build in the source folder; the game itself runs from the caller's folder so
  # that relative paths in its arguments mean what the caller meant.
  (cd "$root" && cmake --preset release >/dev/null)
  build="$root/build/release"
fi
if ! ninja -C "$build" -t query cityworks >/dev/null 2>&1; then
  echo "run.sh: there is no game executable yet (target cityworks in app/)" >&2
  exit 1
fi
targets=(cityworks)
((promotion)) && targets+=(promo_server_app)
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

if ((!promotion)); then
  exec "$build/app/cityworks" "$@"
fi

# ---- the promotion run ---------------------------------------------------------------------------
run="$(mktemp -d "${TMPDIR:-/tmp}/cityworks-promotion.XXXXXX")"
args=("$@")
data=""
for ((i = 0; i < ${#args[@]}; ++i)); do
  [[ "${args[i]}" == "--data-dir" && $((i + 1)) -lt ${#args[@]} ]] && data="${args[i + 1]}"
done
if [[ -z "$data" ]]; then
  data="$run/data"
  args+=(--data-dir "$data")
fi
settings="$data/persistent/promotion.json"
mkdir -p "$data/persistent"
[[ -f "$settings" ]] && cp "$settings" "$run/promotion.json.kept"

server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  if [[ -f "$run/promotion.json.kept" ]]; then cp "$run/promotion.json.kept" "$settings"; else rm -f "$settings"; fi
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
key="$(openssl rand -hex 16)"
secret="$(openssl rand -hex 16)"
printf '{"appKey": "%s", "signingSecret": "%s", "port": %s}\n' "$key" "$secret" "$port" >"$run/server.json"
python3 "$root/tools/promoserver/sample_catalogue.py" "$run/catalogue"
"$build/tools/promo_server_app" "$run/server.json" "$run/certs" "$run/catalogue" >"$run/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q "trust this CA" "$run/server.log" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
ca="$(sed -n 's/^trust this CA: //p' "$run/server.log")"
if [[ -z "$ca" ]]; then
  echo "run.sh: the promotion server did not start:" >&2
  cat "$run/server.log" >&2
  exit 1
fi
printf '{"host": "127.0.0.1", "port": %s, "appKey": "%s", "signingSecret": "%s", "caFile": "%s"}\n' \
  "$port" "$key" "$secret" "$ca" >"$settings"
echo "run.sh: promotion server on https://127.0.0.1:$port"
status=0
"$build/app/cityworks" "${args[@]}" || status=$?
exit "$status"
