#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private Xvfb display of its own, then takes the display down.
# Usage: run-under-xvfb.sh command [args...]
set -u

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-

# Xvfb writes its display number once it accepts clients.
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
number=$(tr -d '[:space:]' <"$work/display")
if [ -z "$number" ]; then
  echo "run-under-xvfb: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi

export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
