#!/usr/bin/env bash
# Sets up, builds and starts the program on the embedded SQLite database; builds
# porvane_sim beside it, which drives the program's simulated devices.
#   scripts/run.sh [program options]
#   scripts/run.sh --demo   the demo installation with simulated live traffic
#                           (<data folder>/demo/demo.db3, filled on first use)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" porvane_client porvane_sim
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display found, starting without a visible window (QT_QPA_PLATFORM=offscreen)" >&2
  export QT_QPA_PLATFORM=offscreen
fi
exec "$build/bin/porvane_client" "$@"
