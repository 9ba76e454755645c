#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine (as root) with only what playing needs, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake --preset release
cmake --build --preset release --target gorlo -j"$(nproc)"
exec build-release/src/app/gorlo "$@"
