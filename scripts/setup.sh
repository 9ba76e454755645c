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
  desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file
  g++-mingw-w64-x86-64-posix wine64
  python3
  at-spi2-core python3-pyatspi
  # What the screen-reader test needs (tests/accessibility/tst_orca_game): Debian's screen reader, its
  # speech server and French voice, and the French locale it speaks in (generated below).
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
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

# Orca speaks in the locale's language: the screen-reader test runs in French.
if ! locale -a 2>/dev/null | grep -qx 'fr_FR.utf8'; then
  sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen
fi
