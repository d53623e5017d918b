#!/usr/bin/env bash
# Sets up, builds everything and runs every test, the store tests on SQLite
# and on a private PostgreSQL server started for this run.
#   scripts/test.sh [--sanitize] [ctest options]
# --sanitize builds in build-sanitize/ (or PORVANE_BUILD_DIR) with
# AddressSanitizer and UndefinedBehaviorSanitizer; any report fails its test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" = "--sanitize" ]; then
  shift
  export PORVANE_BUILD_DIR="${PORVANE_BUILD_DIR:-$root/build-sanitize}"
  export PORVANE_BUILD_TYPE="${PORVANE_BUILD_TYPE:-RelWithDebInfo}"
  # CMake takes these when it first configures the folder.
  export CXXFLAGS="${CXXFLAGS:-} -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  export LDFLAGS="${LDFLAGS:-} -fsanitize=address,undefined"
  cache="$PORVANE_BUILD_DIR/CMakeCache.txt"
  if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_FLAGS:.*-fsanitize=address' "$cache"; then
    echo "$PORVANE_BUILD_DIR was configured without sanitizers; remove it or choose another PORVANE_BUILD_DIR." >&2
    exit 2
  fi
  # intercept_tls_get_addr=0: the sanitizer's guess at the extent of a
  # dynamic thread-local block (by the block header of an older glibc)
  # sometimes reads garbage, and the leak check at exit crashes on it
  # ("Tracer caught signal 11" on a thread's DTLS). Without the interception
  # it keeps no such extents.
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
build="${PORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

pg_note=""
# The server's files, the templates below and the tests' temporary files in
# memory when there is room: the tests make and drop a database about two
# thousand times, and their SQLite stores commit as the program's do, each
# commit waiting for the disk; in memory that costs a fraction. A TMPDIR the
# caller sets holds them instead (TMPDIR=/tmp: all of it on disk), as the
# tests must pass there too.
pg_base=/tmp
if [ -n "${TMPDIR:-}" ]; then
  pg_base=$TMPDIR
elif [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] &&
   [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -ge $((2 * 1024 * 1024)) ]; then
  pg_base=/dev/shm
fi
pg_dir=$(mktemp -d "$pg_base/porvane-pg.XXXXXX")
chmod 755 "$pg_dir"
cleanup() { "$root/scripts/pgserver.sh" stop "$pg_dir/server" || true; rm -rf "$pg_dir"; }
trap cleanup EXIT
# The store tests' processes share the schema's templates (StoreTestDatabase):
# made once for the run, on SQLite and on the server below.
mkdir "$pg_dir/templates"
export PORVANE_TEST_TEMPLATES="$pg_dir/templates"
mkdir "$pg_dir/tmp"
test_tmp="$pg_dir/tmp"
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
# On a small machine the tests spend a good part of their time waiting on the
# database server and on timers: twice as many as there are cores keep them
# busy (on two cores a fifth less time, measured).
jobs=$(nproc)
[ "$jobs" -le 4 ] && jobs=$((jobs * 2))
status=0
TMPDIR=$test_tmp ctest --output-on-failure --no-tests=error -j "$jobs" "$@" | tee "$pg_dir/ctest.log" || status=$?

# A server that did not start is told again after the summary.
[ -n "$pg_note" ] && echo "$pg_note" >&2
# Skipped runs are told after it too, and under CI=true fail the run: a
# PostgreSQL run that could not reach or create its database (see
# porvane_postgres_skips), a log-in test that found no identity provider
# (scripts/setup.sh installs it), and any other run whose every case skipped.
ctest -N -L postgres | sed -n 's/^ *Test *#[0-9]*: //p' >"$pg_dir/postgres-tests"
ctest -N -L identity_provider | sed -n 's/^ *Test *#[0-9]*: //p' >"$pg_dir/provider-tests"
"$root/scripts/skipped-runs.sh" "$pg_dir/ctest.log" "$pg_dir/postgres-tests" "$pg_dir/provider-tests" || status=1
exit $status
