#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the start dialog on screen: the Windows gorlo.exe under Wine, once with a new Wine prefix
# (as a player's first start) and then again with that prefix, against the Linux gorlo on the same
# display in the same run. Prints medians and the ratio Wine / Linux. Given the Windows build of the
# bare Qt program of the game's shape (bench/floor), it is started in turn with gorlo.exe, and the
# time to its dialog and its peak memory there are compared with the game's. Run by hand:
#   bench/windows/startup.sh build-windows/gorlo.exe build/src/app/gorlo [runs] \
#     [build-windows/gorlo-floor.exe]
set -euo pipefail
windows_game=$(realpath "$1") linux_game=$(realpath "$2") runs=${3:-5}
windows_floor=${4:+$(realpath "$4")}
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

# "milliseconds peak-kB": from the start of "$@" to the start dialog's 544 x 197 window on the display,
# and the program's peak resident memory half a second later; the program is then ended, and Wine's
# server waited for, so that every start is a player's start with the prefix as it stands.
time_to_dialog() {
  local start end pid peak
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
  sleep 0.5
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "${wine%/*}/wineserver" -k 2>/dev/null || true
  "${wine%/*}/wineserver" -w 2>/dev/null || true
  echo "$(((end - start) / 1000000)) ${peak:-0}"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
range() { sort -n | awk 'NR == 1 {min = $1} {max = $1} END {print min "-" max}'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
first=$(time_to_dialog "$wine" "$windows_game" | cut -d' ' -f1)
: >"$work/wine" && : >"$work/floor"
for _ in $(seq "$runs"); do
  time_to_dialog "$wine" "$windows_game" >>"$work/wine"
  if [ -n "$windows_floor" ]; then time_to_dialog "$wine" "$windows_floor" >>"$work/floor"; fi
done
linux_times=$(for _ in $(seq "$runs"); do time_to_dialog "$linux_game"; done | cut -d' ' -f1 | median)
wine_times=$(cut -d' ' -f1 "$work/wine" | median)
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Wine, new prefix:      $first ms"
echo "Wine, existing prefix: $wine_times ms (median of $runs, $(cut -d' ' -f1 "$work/wine" | range)), peak RSS $(cut -d' ' -f2 "$work/wine" | median) kB"
echo "Linux:                 $linux_times ms (median of $runs)"
echo "ratio Wine / Linux:    $(echo "scale=1; $wine_times / $linux_times" | bc)  (first start: $(echo "scale=1; $first / $linux_times" | bc))"
if [ -n "$windows_floor" ]; then
  floor_times=$(cut -d' ' -f1 "$work/floor" | median)
  game_peak=$(cut -d' ' -f2 "$work/wine" | median) floor_peak=$(cut -d' ' -f2 "$work/floor" | median)
  echo "floor under Wine:      $floor_times ms (median of $runs, $(cut -d' ' -f1 "$work/floor" | range)), peak RSS $floor_peak kB"
  echo "game / floor under Wine: start-up $(echo "scale=2; $wine_times / $floor_times" | bc)x (target <= 1.10x)," \
    "peak RSS $(echo "scale=1; ($game_peak - $floor_peak) / 1024" | bc) MB more (target <= 3 MB)"
fi
