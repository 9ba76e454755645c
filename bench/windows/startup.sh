#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the start dialog on screen: the Windows gorlo.exe under Wine, once with a new Wine prefix
# (as a player's first start) and then again with that prefix, against the Linux gorlo on the same
# display in the same run. Prints medians and the ratio Wine / Linux. Run by hand:
#   bench/windows/startup.sh build-windows/gorlo.exe build/src/app/gorlo [runs]
set -euo pipefail
windows_game=$(realpath "$1") linux_game=$(realpath "$2") runs=${3:-5}
wine=/usr/lib/wine/wine64
display=:171
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
Xvfb $display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  "${wine%/*}/wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# Milliseconds from the start of "$@" to the start dialog's 544 x 197 window on the display; the program
# is then ended, and Wine's server waited for.
time_to_dialog() {
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q ' 544x197+'; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before its start dialog came up" >&2
      exit 1
    fi
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "${wine%/*}/wineserver" -k 2>/dev/null || true
  "${wine%/*}/wineserver" -w 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

first=$(time_to_dialog "$wine" "$windows_game")
wine_times=$(for _ in $(seq "$runs"); do time_to_dialog "$wine" "$windows_game"; done | median)
linux_times=$(for _ in $(seq "$runs"); do time_to_dialog "$linux_game"; done | median)
echo "Wine, new prefix:      $first ms"
echo "Wine, existing prefix: $wine_times ms (median of $runs)"
echo "Linux:                 $linux_times ms (median of $runs)"
echo "ratio Wine / Linux:    $(echo "scale=1; $wine_times / $linux_times" | bc)  (first start: $(echo "scale=1; $first / $linux_times" | bc))"
