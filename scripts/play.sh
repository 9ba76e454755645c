#!/usr/bin/env bash
# Sets up a Debian 12 machine (as root), builds GORLO and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target gorlo -j"$(nproc)"
exec build/src/app/gorlo "$@"
