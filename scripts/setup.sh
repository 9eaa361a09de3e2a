#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora needs to build, test and run.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgl-dev
  libsqlite3-dev libpq-dev postgresql libsodium-dev libzip-dev libfreexl-dev libxlsxwriter-dev libcurl4-openssl-dev
  libfontconfig-dev
  libgtest-dev libgmock-dev
  openssl
  fonts-liberation fonts-liberation2 fonts-crosextra-carlito
  xvfb xauth
  poppler-utils desktop-file-utils
  dpkg-dev file
  cups printer-driver-cups-pdf libqt6printsupport6
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
