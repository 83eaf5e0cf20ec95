#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-positioning-dev
  qt6-httpserver-dev qt6-websockets-dev qt6-webengine-dev
  libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3 zlib1g-dev libicu-dev libssl-dev
  libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-noto-cjk
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
