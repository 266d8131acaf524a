#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game.
#
# Unless this machine's deployment settings (deployment.json in the user data folder) name
# another account service, a local one is started for the game's session: SQLite in the
# user data folder's account-service/, on 127.0.0.1:$ZARKOL_ACCOUNT_PORT (3000), its
# self-signed certificate and API key written to deployment.json for the game to pin and send.
# It stops when the game does.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${ZARKOL_BUILD_DIR:-build}"
[ "${ZARKOL_SKIP_BUILD:-}" = 1 ] || bash tools/build.sh

data="${ZARKOL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Zarkol}"
deployment="$data/deployment.json"
port="${ZARKOL_ACCOUNT_PORT:-3000}"
site="127.0.0.1:$port"

website_of() { sed -n 's/.*"AWS_API_WEBSITE"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

start_local_service() {
  local service_data="$data/account-service"
  mkdir -p "$service_data"
  "$dir/services/account/zarkol-account-service" --data="$service_data" --bind=127.0.0.1 --port="$port" \
    >"$service_data/service.log" 2>&1 &
  service=$!
  trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null || true' EXIT
  # Ready once it says it listens (its keys and certificate are written before that); a port
  # someone else holds makes it stop instead.
  local tries=0
  until grep -q "Account service listening" "$service_data/service.log"; do
    if ! kill -0 "$service" 2>/dev/null || [ $((tries += 1)) -gt 150 ]; then
      echo "The local account service did not start (see $service_data/service.log); no online play." >&2
      return
    fi
    sleep 0.1
  done
  local key certificate
  key=$(sed -n 's/.*"api-key"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$service_data/keys.json")
  certificate=$(tr -d '\n' <"$service_data/certificate.base64")
  (umask 077 && printf '{\n  "AWS_API_WEBSITE": "%s",\n  "AWS_API_KEY": "%s",\n  "API_CERTIFICATE": "%s"\n}\n' \
    "$site" "$key" "$certificate" >"$deployment.new")
  mv "$deployment.new" "$deployment"
}

mkdir -p "$data"
if [ -f "$deployment" ] && [ "$(website_of "$deployment")" != "$site" ]; then
  echo "Using the account service of $deployment." >&2
elif [[ "$(website_of assets/Config/deployment.json)" != localhost:* ]]; then
  echo "Using the account service of assets/Config/deployment.json." >&2
else
  start_local_service
fi

status=0
"$dir/game/zarkol" "$@" || status=$?
exit "$status"
