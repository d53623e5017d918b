#!/usr/bin/env bash
# Brings the Hungarian and Polish translation files, and the English plural
# forms, up to date with the tr()
# texts of the sources: new texts are added unfinished, texts gone from the
# sources are dropped. Translate the new ones afterwards (Qt Linguist, or by
# hand in the .ts files).
#   scripts/translations.sh              update resources/translations/*.ts
#   scripts/translations.sh --into DIR   write the updated files into DIR and
#                                        leave the originals alone
# LUPDATE names another lupdate than the one on the path.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate="${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)}"

target="$root/resources/translations"
if [ "${1:-}" = "--into" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 [--into DIR]" >&2; exit 2; }
  mkdir -p "$2"
  cp "$target"/porvane_*.ts "$2"/
  target="$2"
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--into DIR]" >&2
  exit 2
fi

# The report names of reports.table, which the build writes into generated
# code, as the sources lupdate reads.
names=$(mktemp -d)
trap 'rm -rf "$names"' EXIT
sed -n -e 's/\\/\\\\/g' -e 's/"/\\"/g' \
  -e 's/^name \(.*\)$/QT_TRANSLATE_NOOP("common::ReportTypes", "\1")/p' \
  "$root/client_core/reports/reports.table" >"$names/ReportNames.cpp"

# No source locations: line numbers would change the files on every edit.
"$lupdate" -silent -locations none -no-obsolete \
  "$root/client_core" "$root/sarvik_client" "$root/platform" "$names" \
  -ts "$target/porvane_hu.ts" "$target/porvane_pl.ts"
# English keeps only the plural forms of the counted texts (%n).
"$lupdate" -silent -locations none -no-obsolete -pluralonly \
  "$root/client_core" "$root/sarvik_client" "$root/platform" "$names" \
  -ts "$target/porvane_en.ts"
