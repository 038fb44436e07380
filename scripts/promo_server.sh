# Sourced by the scripts that picture the promotion windows: serves a sample
# set (freeroam --promo-server) from DIR on a free port of 127.0.0.1 until the
# calling script exits, and sets promo_address to where it listens.
#   fr_start_promo_server GAME DIR
fr_start_promo_server() {
  local game=$1 dir=$2
  mkdir -p "$dir"
  "$game" --promo-server "$dir" --port 0 > "$dir.log" 2>&1 &
  fr_promo_server=$!
  trap 'kill "$fr_promo_server" 2>/dev/null || true; wait "$fr_promo_server" 2>/dev/null || true' EXIT
  promo_address=""
  for _ in $(seq 50); do
    promo_address=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$dir.log" | head -1 || true)
    [ -n "$promo_address" ] && return 0
    sleep 0.1
  done
  echo "the promotion server did not start:"
  cat "$dir.log"
  exit 1
}
