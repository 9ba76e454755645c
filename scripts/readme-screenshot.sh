#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png, the README's picture: the real game in a real window, framed by openbox
# on a private Xvfb display, in the middle of a game (two letters found, three wrong, part of the man).
# Usage: scripts/readme-screenshot.sh [build-dir]   (run scripts/setup.sh first on a fresh machine)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -f "$build/CMakeCache.txt" ] || cmake --preset dev -B "$build"
cmake --build "$build" --target gorlo-readme-screenshot gorlo-under-test
mkdir -p "$root/docs"
PULSE_SERVER=unix:/nonexistent/gorlo-no-sound \
  "$root/tests/support/run-under-xvfb.sh" "$build/tools/readme_screenshot/gorlo-readme-screenshot" "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
