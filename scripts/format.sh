#!/usr/bin/env bash
# Formats C++ files with the project's .clang-format.
#   scripts/format.sh [--check] [BASE]   the files changed since BASE (default HEAD),
#                                        untracked ones included
#   scripts/format.sh [--check] --all    every tracked C++ file
#   scripts/format.sh [--check] --files FILE...   the files given, wherever they are
# --check changes nothing, lists the files that need formatting and fails if any do.
# The style is always the tree's .clang-format, also for files outside the tree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
caller=$PWD
cd "$root"
style="file:$root/.clang-format"

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 2; }

pattern='\.(h|cpp)$'
if [ "${1:-}" = "--all" ]; then
  files=$(git ls-files | grep -E "$pattern" || true)
elif [ "${1:-}" = "--files" ]; then
  shift
  files=""
  for file in "$@"; do
    case "$file" in /*) ;; *) file="$caller/$file" ;; esac
    [ -f "$file" ] || { echo "No such file: $file" >&2; exit 2; }
    files+="$file"$'\n'
  done
  files=${files%$'\n'}
else
  base=${1:-HEAD}
  files=$( (git diff --name-only --diff-filter=ACMR "$base" --; git ls-files --others --exclude-standard) \
    | grep -E "$pattern" | sort -u || true)
fi
[ -n "$files" ] || exit 0

if $check; then
  # A clang-format for a hundred files at a time, as many at once as there
  # are cores (started once per file, it took minutes on two cores), each
  # reporting to a file of its own so that their lines do not mix.
  reports=$(mktemp -d)
  trap 'rm -rf "$reports"' EXIT
  status=0
  printf '%s\n' "$files" | xargs -d '\n' -n 100 -P "$(nproc)" sh -c \
    'style=$1; shift; clang-format --style="$style" --dry-run --Werror "$@" 2>"$(mktemp -p "$0")" >/dev/null' \
    "$reports" "$style" \
    || status=$?
  [ "$status" -eq 0 ] && exit 0
  report=$(cat "$reports"/*)
  unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
  # Any other complaint (a file it cannot read, say) is shown as it came.
  printf '%s\n' "${unformatted:-$report}"
  exit 1
fi
printf '%s\n' "$files" | xargs -d '\n' clang-format --style="$style" -i
