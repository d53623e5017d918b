#!/usr/bin/env bash
# Sets up, builds everything and runs every test.
#   scripts/test.sh [ctest options]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
jobs=$(nproc)
cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
