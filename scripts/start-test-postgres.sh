#!/usr/bin/env bash
# A PostgreSQL server of Debian's package for the board store's tests, in a scratch folder:
#   eval "$(scripts/start-test-postgres.sh [FOLDER] [PORT])"     # exports SKYRIG_TEST_POSTGRES
#   scripts/start-test-postgres.sh --stop [FOLDER]
# FOLDER is build/test-postgres unless told (as root, give one the postgres user can reach, e.g.
# under /tmp). The cluster is made afresh (initdb, trust on loopback only), listens on 127.0.0.1:PORT
# (55432 unless told) and on a socket in FOLDER. PostgreSQL will not run as root: as root the
# cluster belongs to the postgres user the package made.
set -euo pipefail
BIN="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$BIN/initdb" ] || { echo "start-test-postgres: no PostgreSQL server (scripts/install-deps.sh installs it)" >&2; exit 1; }
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

if [ "${1:-}" = "--stop" ]; then
  FOLDER="${2:-build/test-postgres}"
  as_owner "$BIN/pg_ctl" -D "$FOLDER/data" -m fast -w stop >/dev/null
  exit 0
fi
FOLDER="$(realpath -m "${1:-build/test-postgres}")"
PORT="${2:-55432}"
if [ -f "$FOLDER/data/postmaster.pid" ]; then as_owner "$BIN/pg_ctl" -D "$FOLDER/data" -m fast -w stop >/dev/null || true; fi
rm -rf "$FOLDER"
mkdir -p "$FOLDER"
[ "$(id -u)" -eq 0 ] && chown postgres "$FOLDER"
as_owner "$BIN/initdb" -D "$FOLDER/data" -U postgres -A trust --no-sync >"$FOLDER/initdb.log" 2>&1 || {
  cat "$FOLDER/initdb.log" >&2; exit 1; }
as_owner "$BIN/pg_ctl" -D "$FOLDER/data" -l "$FOLDER/server.log" -w \
  -o "-p $PORT -k $FOLDER -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null || {
  cat "$FOLDER/server.log" >&2; exit 1; }
echo "export SKYRIG_TEST_POSTGRES=postgresql://postgres@127.0.0.1:$PORT"
