#!/usr/bin/env bash
# Formats C++ files with the project's .clang-format.
#   scripts/format.sh [--check] [BASE]   the files changed since BASE (default HEAD),
#                                        untracked ones included
#   scripts/format.sh [--check] --all    every tracked C++ file
# --check changes nothing, lists the files that need formatting and fails if any do.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 2; }

pattern='\.(h|cpp)$'
if [ "${1:-}" = "--all" ]; then
  files=$(git ls-files | grep -E "$pattern" || true)
else
  base=${1:-HEAD}
  files=$( (git diff --name-only --diff-filter=ACMR "$base" --; git ls-files --others --exclude-standard) \
    | grep -E "$pattern" | sort -u || true)
fi
[ -n "$files" ] || exit 0

if $check; then
  unformatted=()
  while IFS= read -r file; do
    clang-format --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
  done <<<"$files"
  [ ${#unformatted[@]} -eq 0 ] && exit 0
  printf '%s\n' "${unformatted[@]}"
  exit 1
fi
printf '%s\n' "$files" | xargs -d '\n' clang-format --style=file -i
