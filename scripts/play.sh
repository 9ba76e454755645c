#!/usr/bin/env bash
# Sets up a Debian 12 machine (as root), builds GORLO and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev
cmake --build --preset dev --target gorlo -j"$(nproc)"
exec build/src/app/gorlo "$@"
