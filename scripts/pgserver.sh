#!/usr/bin/env bash
# A private PostgreSQL server on loopback for the tests.
#   scripts/pgserver.sh start <dir>   prints "export PORVANE_TEST_PG_*=..." lines on success
#   scripts/pgserver.sh stop <dir>
#   scripts/pgserver.sh pause <dir>   stops it as a restart does, keeping its files
#   scripts/pgserver.sh resume <dir>  starts it again on its port
# The server trusts loopback connections of its own cluster only; it never
# listens on another interface and lives in <dir>, which stop removes.
set -euo pipefail
cmd=${1:?start|stop}
dir=${2:?folder}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL server binaries not found" >&2
  exit 3
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$cmd" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U porvane --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 4; }
  # Every test creates its own database, the whole schema in one transaction;
  # many of them at once outgrow the default shared lock table, and on a
  # machine with many cores the default hundred connections. The server is
  # thrown away: it keeps nothing that only a crash would need, and vacuums
  # nothing in databases that live seconds.
  options="-c fsync=off -c synchronous_commit=off -c full_page_writes=off -c autovacuum=off"
  options+=" -c max_locks_per_transaction=1024 -c max_connections=400"
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 20000))
    if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir $options" start >/dev/null 2>&1; then
      echo "-c listen_addresses=127.0.0.1 -p $port -k $dir $options" >"$dir/options"
      echo "export PORVANE_TEST_PG_HOST=127.0.0.1"
      echo "export PORVANE_TEST_PG_PORT=$port"
      echo "export PORVANE_TEST_PG_USER=porvane"
      echo "export PORVANE_TEST_PG_DATABASE=postgres"
      exit 0
    fi
  done
  cat "$dir/server.log" >&2 || true
  exit 5
  ;;
pause)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
resume)
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 -o "$(cat "$dir/options")" start >/dev/null
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop|pause|resume <dir>" >&2
  exit 2
  ;;
esac
