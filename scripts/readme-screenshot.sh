#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the real game in a real window, framed by openbox
# on a private Xvfb display, in the middle of a game (two letters found, three wrong, part of the man).
# Usage: scripts/readme-screenshot.sh [build-dir]   (run scripts/setup.sh first on a fresh machine)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -f "$build/CMakeCache.txt" ] || cmake --preset dev -B "$build"
cmake --build "$build" --target gorlo_readme_screenshot gorlo_under_test
mkdir -p "$root/docs"
PULSE_SERVER=unix:/nonexistent/gorlo-no-sound \
  "$root/tests/support/run-under-xvfb.sh" "$build/tests/desktop/gorlo_readme_screenshot" "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
