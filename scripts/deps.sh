#!/usr/bin/env bash
# Installs the Debian packages the suite builds and tests with, when missing
# (the desktop stage's X server, window manager, input and window tools and
# the pictures of its failing cases among them).
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev libsqlcipher-dev libssl-dev zlib1g-dev poppler-utils
          libgtest-dev dbus libglib2.0-bin clang clang-format-14 libclang-rt-14-dev lld ninja-build
          xvfb openbox xdotool x11-utils imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
