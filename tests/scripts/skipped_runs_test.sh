#!/usr/bin/env bash
# The skip check of scripts/test.sh (scripts/skipped-runs.sh) over planted
# ctest logs, so that no real run plays a part:
#   skipped_runs_test.sh <path of scripts/skipped-runs.sh>
set -uo pipefail
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

printf '%s\n' store_test_postgres login_test_postgres >postgres
printf '%s\n' login_test login_test_postgres >provider

# log <skipped run>...: a ctest log whose summary lists those runs as not run.
log() {
  printf '%s\n' 'Test project /build' '    Start  1: store_test' \
    ' 1/5 Test  #1: store_test .......................   Passed    0.50 sec' '' \
    '80% tests passed, 0 tests failed out of 5' ''
  [ $# -eq 0 ] && return
  echo 'The following tests did not run:'
  local number=2
  for run in "$@"; do
    printf '\t%3d - %s (Skipped)\n' "$number" "$run"
    number=$((number + 1))
  done
}

failures=0
# expect <CI> <exit status> <expected output> <skipped run>...
expect() {
  local ci=$1 status=$2 output=$3
  shift 3
  log "$@" >ctest.log
  local got
  got=$(CI=$ci bash "$check" ctest.log postgres provider 2>&1)
  local code=$?
  if [ "$code" -ne "$status" ] || [ "$got" != "$output" ]; then
    echo "FAIL: CI=$ci, skipped '$*': exit $code (expected $status), output '$got' (expected '$output')"
    failures=$((failures + 1))
  fi
}

expect true 0 ""
expect true 1 $'PostgreSQL NOT TESTED: skipped store_test_postgres\nCI requires the PostgreSQL tests; failing.' \
  store_test_postgres
# A test of both lists is told with each.
expect true 1 $'PostgreSQL NOT TESTED: skipped login_test_postgres\nCI requires the PostgreSQL tests; failing.\nIdentity provider NOT TESTED: skipped login_test_postgres\nCI requires the identity provider tests; failing.' \
  login_test_postgres
expect true 1 $'Identity provider NOT TESTED: skipped login_test\nCI requires the identity provider tests; failing.' \
  login_test
# Any other run that skipped every case; a name that only begins like a listed one is another.
expect true 1 $'NOT TESTED: skipped store_test widget_test\nCI requires every test to run; failing.' \
  store_test widget_test
expect true 1 $'PostgreSQL NOT TESTED: skipped store_test_postgres\nCI requires the PostgreSQL tests; failing.\nNOT TESTED: skipped widget_test\nCI requires every test to run; failing.' \
  store_test_postgres widget_test
# Outside CI the runs are told and the run stands.
expect false 0 $'NOT TESTED: skipped widget_test' widget_test
expect "" 0 $'PostgreSQL NOT TESTED: skipped store_test_postgres' store_test_postgres

[ "$failures" -eq 0 ] && echo "skipped runs check: all cases passed"
exit $((failures > 0))
