#!/usr/bin/env bash
# Installs everything GORLO needs to build, run and test on Debian 12 (run as root).
# Safe to run again: apt only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build git pkg-config libxcb1-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  fonts-liberation fonts-dejavu-core fonts-wine
  xvfb xauth xdotool x11-utils wmctrl openbox
  qt6-wayland sway grim dbus
  pulseaudio pulseaudio-utils
  clang clang-format libclang-rt-14-dev llvm
  valgrind
  desktop-file-utils appstream dpkg-dev file
  python3
  at-spi2-core python3-pyatspi

  # What the Windows build needs: the MinGW-w64 cross compiler and Wine to run what it makes; for
  # scripts/build-qt-mingw.sh, dpkg-source (dpkg-dev) and xz to unpack Debian's Qt source, Ninja to build it.
  binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine64
  dpkg-dev xz-utils ninja-build
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
