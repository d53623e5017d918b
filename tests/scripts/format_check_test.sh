#!/usr/bin/env bash
# scripts/format.sh --check over files planted in a temporary folder, so that
# the tree's own state plays no part:
#   format_check_test.sh <path of scripts/format.sh>
set -uo pipefail
format=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# In the tree's style: four-space indent, braces of a function on their own line.
printf '%s\n' '#include <vector>' '' 'int sum(const std::vector<int>& values)' '{' '    int total = 0;' \
  '    for (int value : values)' '        total += value;' '    return total;' '}' >formatted.cpp
# The same in clang-format's default style: formatted, but not as the tree is.
printf '%s\n' '#include <vector>' '' 'int sum(const std::vector<int> &values) {' '  int total = 0;' \
  '  for (int value : values)' '    total += value;' '  return total;' '}' >otherstyle.cpp
printf '%s\n' 'int  half( int value ) { return value/2 ; }' >misformatted.h

failures=0
# expect <exit status> <expected output> <format.sh arguments...>
expect() {
  local status=$1 output=$2
  shift 2
  local got
  got=$(bash "$format" "$@" 2>&1)
  local code=$?
  if [ "$code" -ne "$status" ] || [ "$got" != "$output" ]; then
    echo "FAIL: format.sh $*: exit $code (expected $status), output '$got' (expected '$output')"
    failures=$((failures + 1))
  fi
}

expect 0 "" --check --files formatted.cpp
expect 1 "$dir/misformatted.h" --check --files misformatted.h
expect 1 "$dir/otherstyle.cpp" --check --files otherstyle.cpp
# Only the file that needs formatting is named; an absolute path stays as given.
expect 1 "$dir/misformatted.h" --check --files formatted.cpp "$dir/misformatted.h"
expect 2 "No such file: $dir/missing.cpp" --check --files missing.cpp
# Without --check the file is formatted; a check after it passes and the
# formatted one is left as it was.
cp formatted.cpp before.cpp
expect 0 "" --files misformatted.h formatted.cpp
expect 0 "" --check --files misformatted.h
cmp -s before.cpp formatted.cpp || { echo "FAIL: a formatted file was changed"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "format check: all cases passed"
exit $((failures > 0))
