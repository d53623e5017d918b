#!/usr/bin/env bash
# Installs what the build needs (Debian packages, as root or through sudo),
# configures the build folder and builds the given targets (all by default).
#   scripts/setup.sh [target ...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PORVANE_BUILD_DIR:-$root/build}"

packages=(
  cmake ninja-build ccache g++ pkg-config clang-format
  qtbase5-dev qtbase5-private-dev qttools5-dev qttools5-dev-tools
  qtmultimedia5-dev libqt5multimedia5-plugins libqt5networkauth5-dev
  libqt5sql5-sqlite libqt5sql5-psql libqt5svg5-dev
  libcereal-dev libspdlog-dev libfmt-dev libkf5widgetsaddons-dev zlib1g-dev
  qtkeychain-qt5-dev libxlsxwriter-dev libsqlite3-dev libcurl4-openssl-dev
  # libpq's declarations: the store asks the PostgreSQL driver's connection its transaction state
  libpq-dev
  # libcrypto checks the identity providers' token signatures
  libssl-dev
  postgresql qttranslations5-l10n poppler-utils libqrencode-dev
  # the database page's PostgreSQL backup and restore: pg_dump, pg_restore
  postgresql-client
  # the CI's look-up and layering checks and their tests
  python3
  # the tours (scripts/tour-*.py) drive the program under a virtual screen
  # through its accessibility tree: scripts/gui_session.py
  xvfb xdotool imagemagick dbus-daemon at-spi2-core python3-pyatspi python3-xlib fonts-dejavu-core
)

# npm fetches the log-in tests' identity provider (and the font below);
# Node.js runs the provider. A machine with its own Node.js keeps it.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Montserrat from the npm registry into the build folder, where the build
# compiles it in. Never required: without npm or the registry the program
# uses the system's sans-serif font.
fonts="$build/fonts"
fetched=""
if [ ! -f "$fonts/Montserrat-Regular.ttf" ] || [ ! -f "$fonts/Montserrat-Bold.ttf" ]; then
  tmp=$(mktemp -d)
  if command -v npm >/dev/null 2>&1 &&
     (cd "$tmp" && timeout 120 npm pack --silent "@expo-google-fonts/montserrat@0.4.2" >/dev/null 2>&1) &&
     tar -xzf "$tmp"/*.tgz -C "$tmp" package/400Regular/Montserrat_400Regular.ttf \
       package/700Bold/Montserrat_700Bold.ttf 2>/dev/null; then
    mkdir -p "$fonts"
    cp "$tmp/package/400Regular/Montserrat_400Regular.ttf" "$fonts/Montserrat-Regular.ttf"
    cp "$tmp/package/700Bold/Montserrat_700Bold.ttf" "$fonts/Montserrat-Bold.ttf"
    fetched=1
  else
    echo "setup: Montserrat not fetched; the program uses the system's sans-serif font"
  fi
  rm -rf "$tmp"
fi

# The OpenID Connect provider the log-in tests run against, from the npm
# registry into the build folder, as its lock file pins it. Without it those
# tests skip, which scripts/test.sh fails under CI=true.
provider_source="$root/tests/support/identity_provider"
provider="$build/identity-provider"
if ! cmp -s "$provider_source/package-lock.json" "$provider/installed.lock" 2>/dev/null; then
  mkdir -p "$provider"
  cp "$provider_source/package.json" "$provider_source/package-lock.json" "$provider/"
  if (cd "$provider" && timeout 300 npm ci --silent --no-audit --no-fund >/dev/null 2>&1); then
    cp "$provider_source/package-lock.json" "$provider/installed.lock"
  else
    echo "setup: the tests' identity provider was not installed; its tests skip"
  fi
fi

if [ ! -f "$build/build.ninja" ] || [ -n "$fetched" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${PORVANE_BUILD_TYPE:-Release}"
fi
if (($#)); then
  cmake --build "$build" --target "$@"
else
  cmake --build "$build"
fi
