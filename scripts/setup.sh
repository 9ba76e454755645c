#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what GORLO needs on Debian 12 (run as root), one list per purpose:
#   scripts/setup.sh play   what building and running the game needs;
#   scripts/setup.sh test   that, and what the tests, the Windows build and the benchmarks need.
# Safe to run again: apt only installs what is missing, and nothing when nothing is.
set -euo pipefail

# Building the game and playing it, on X11 or Wayland.
play=(
  build-essential cmake git pkg-config libxcb1-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-wayland libgl-dev
  fonts-liberation fonts-dejavu-core fonts-wine
)

# The tests: real windows on a private X display and under window managers, Wayland, sound, screen
# readers, memory checkers, the fuzzer, the packages and their checks, the licence check.
test=(
  ninja-build
  xvfb xauth xdotool x11-utils wmctrl openbox
  sway grim dbus
  # A French keyboard's dead keys (tests/clients/*/tst_dead_keys_*): an input method as GNOME starts
  # one, the Wayland clipboard that tells what the start dialog's name field shows, and setxkbmap.
  ibus wl-clipboard x11-xkb-utils
  # GNOME's and KDE's Wayland sessions (tests/clients/gnome, tests/clients/kwin): their
  # compositors run headless, the game on their Xwayland.
  gnome-shell xwayland kwin-wayland kwin-style-breeze
  pulseaudio pulseaudio-utils
  # Debian's desktop sound server, for tests/cues/tst_game_sound under PipeWire.
  pipewire pipewire-bin wireplumber pipewire-pulse
  clang clang-format libclang-rt-14-dev llvm
  valgrind
  desktop-file-utils appstream dpkg-dev file reuse
  # Debian's package checker, run on the built .deb, and man, which renders the manual pages
  # (tests/clients/packages, tests/packaging).
  lintian man-db
  python3 at-spi2-core python3-pyatspi
  # The screen-reader test (tests/clients/orca/tst_orca_game): Debian's screen reader, its speech
  # server and French voice, and the French locale it speaks in (generated below).
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
)

# The Windows build, cross-compiled with MinGW-w64 and tested under Wine; for
# scripts/build-qt-mingw.sh, dpkg-source (dpkg-dev) and xz to unpack Debian's Qt source, Ninja to
# build it; NSIS for the installer; unzip for the test of the portable archive.
windows=(
  binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine64
  dpkg-dev xz-utils ninja-build nsis unzip
)

case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}" "${windows[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [play|test]" >&2
    exit 2
    ;;
esac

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
if [ "${1:-test}" = test ] && ! locale -a 2>/dev/null | grep -qx 'fr_FR.utf8'; then
  sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen
fi
