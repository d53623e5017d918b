#!/usr/bin/env bash
# Tells the runs that a ctest log reports skipped, after its summary; under
# CI=true any of them fails (exit status 1): a skip is no pass.
#   skipped-runs.sh <ctest log> <PostgreSQL tests> <identity-provider tests>
# The two lists name a test a line, as ctest -N -L prints them: a PostgreSQL
# run that skipped could not reach or create its database, an identity
# provider run found no provider, and any other run skipped every case.
set -uo pipefail
log=$1
postgres_tests=$(cat "$2")
provider_tests=$(cat "$3")
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
status=0

# tell <note> <CI's refusal> <runs, a line each>
tell() {
  [ -n "$3" ] || return 0
  echo "$1 $(echo "$3" | paste -sd ' ')" >&2
  if [ "${CI:-}" = "true" ]; then
    echo "$2" >&2
    status=1
  fi
}

tell "PostgreSQL NOT TESTED: skipped" "CI requires the PostgreSQL tests; failing." \
  "$(grep -Fxf <(printf '%s\n' "$postgres_tests") <<<"$skipped" || true)"
tell "Identity provider NOT TESTED: skipped" "CI requires the identity provider tests; failing." \
  "$(grep -Fxf <(printf '%s\n' "$provider_tests") <<<"$skipped" || true)"
tell "NOT TESTED: skipped" "CI requires every test to run; failing." \
  "$(grep -vFxf <(printf '%s\n' "$postgres_tests" "$provider_tests") <<<"$skipped" || true)"
exit $status
