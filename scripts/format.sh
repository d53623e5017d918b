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
  unformatted=()
  while IFS= read -r file; do
    clang-format --style="$style" "$file" | cmp -s - "$file" || unformatted+=("$file")
  done <<<"$files"
  [ ${#unformatted[@]} -eq 0 ] && exit 0
  printf '%s\n' "${unformatted[@]}"
  exit 1
fi
printf '%s\n' "$files" | xargs -d '\n' clang-format --style="$style" -i
