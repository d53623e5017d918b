#!/usr/bin/env bash
# Sets up, builds everything and runs every test, the store tests on SQLite
# and on a private PostgreSQL server started for this run.
#   scripts/test.sh [ctest options]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

pg_note=""
pg_dir=$(mktemp -d /tmp/porvane-pg.XXXXXX)
chmod 755 "$pg_dir"
cleanup() { "$root/scripts/pgserver.sh" stop "$pg_dir/server" || true; rm -rf "$pg_dir"; }
trap cleanup EXIT
if pg_env=$("$root/scripts/pgserver.sh" start "$pg_dir/server" 2>"$pg_dir/error.log"); then
  eval "$pg_env"
else
  pg_note="PostgreSQL NOT TESTED: $(tail -n 1 "$pg_dir/error.log")"
  echo "$pg_note" >&2
  if [ "${CI:-}" = "true" ]; then
    echo "CI requires the PostgreSQL tests; failing." >&2
    exit 1
  fi
fi

cd "$build"
status=0
ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@" || status=$?
if [ -n "$pg_note" ]; then
  echo "$pg_note" >&2
fi
exit $status
