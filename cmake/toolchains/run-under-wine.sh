#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Debian's Wine, quietly. It uses the caller's WINEPREFIX when one is set
# (so that several runs share one), otherwise a throw-away prefix of its own.
# Usage: run-under-wine.sh program.exe [args...]
set -u
wine=${GORLO_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$wine" ]; then
  echo "run-under-wine: $wine not found (scripts/setup.sh installs wine64)" >&2
  exit 1
fi
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(mktemp -d)
  trap '"${wine%/*}/wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
fi
export WINEPREFIX WINEDEBUG=-all
# No Gecko or Mono: a console program needs neither, and installing them would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" "$@"
