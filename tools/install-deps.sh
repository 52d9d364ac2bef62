#!/usr/bin/env bash
# Installs the Debian packages that build, run and test both editions.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-translations-l10n libxcb1-dev
  libfluidsynth-dev librtmidi-dev libasound2-dev timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  fontforge python3-fontforge lilypond-fonts fonts-wqy-zenhei fonts-arphic-uming fonts-dejavu-extra
  xvfb xauth xdotool
  poppler-utils libpng-dev libcups2-dev
  cups-daemon cups-client cups-filters
  python3-mido valgrind
  clang-14 libclang-rt-14-dev lld
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
