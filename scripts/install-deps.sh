#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the screenshots need.
# Only missing packages are installed; sudo is used when not running as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6network6 qt6-serialport-dev libqt6serialport6
  qt6-qpa-plugins qt6-translations-l10n libgl1-mesa-dev libxkbcommon-dev
  xvfb xauth x11-utils fonts-dejavu-core fonts-liberation
  clang libclang-rt-14-dev clang-format git
  poppler-utils ser2net
  at-spi2-core python3-pyatspi dbus xdotool
  dpkg-dev fakeroot file lintian desktop-file-utils appstream shared-mime-info help2man man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
