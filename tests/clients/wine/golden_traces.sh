#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows gorlo-trace, run under Wine on every golden script, must print the golden trace: byte for
# byte once its CR LF line ends are made LF.
# Usage: golden_traces.sh emulator gorlo-trace.exe golden-dir
set -u
emulator=$1 exe=$2 golden=$3
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
work=$(mktemp -d)
trap '/usr/lib/wine/wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"' EXIT

failed=0 count=0
for script in "$golden"/*.script; do
  name=$(basename "$script" .script)
  count=$((count + 1))
  # The script is handed over on standard input, so that no path has to be translated for Windows.
  if ! "$emulator" "$exe" - <"$script" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "FAIL $name: gorlo-trace.exe exited with an error" >&2
    cat "$work/$name.err" >&2
    failed=1
    continue
  fi
  tr -d '\r' <"$work/$name.out" >"$work/$name.trace"
  if cmp -s "$work/$name.trace" "$golden/$name.trace"; then
    echo "PASS $name"
  else
    echo "FAIL $name: output differs from the golden trace" >&2
    diff "$golden/$name.trace" "$work/$name.trace" | head -20 >&2
    failed=1
  fi
done
if [ "$count" -eq 0 ]; then
  echo "FAIL: no golden scripts in $golden" >&2
  exit 1
fi
exit "$failed"
