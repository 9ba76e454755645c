#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Debian's Wine, quietly. It uses the caller's WINEPREFIX when one is set
# (so that several runs share one), otherwise a throw-away prefix of its own.
# With GORLO_QTEST_OUTPUT_FILE=1 the program is a Qt Test, whose output Wine loses when it is
# redirected (as CTest does): it is written to a file and shown from there.
# Usage: run-under-wine.sh program.exe [args...]
set -u
wine=${GORLO_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$wine" ]; then
  echo "run-under-wine: $wine not found (scripts/setup.sh installs wine64)" >&2
  exit 1
fi
output=""
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(mktemp -d)
  trap '"${wine%/*}/wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX" ${output:+"$output"}' EXIT
elif [ "${GORLO_QTEST_OUTPUT_FILE:-}" = 1 ]; then
  trap 'rm -f ${output:+"$output"}' EXIT
fi
export WINEPREFIX WINEDEBUG=-all
# No Gecko or Mono: a console program needs neither, and installing them would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ "${GORLO_QTEST_OUTPUT_FILE:-}" = 1 ]; then
  output=$(mktemp --suffix=.txt)
  # Wine's drive Z: is the Unix root.
  "$wine" "$@" -o "Z:${output//\//\\},txt"
  status=$?
  cat "$output"
  exit "$status"
fi
"$wine" "$@"
