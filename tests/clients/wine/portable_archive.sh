#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable archive: gorlo.exe alone at its top, stripped of its debugging sections, a 64-bit Windows
# program with a window and no console.
# Usage: portable_archive.sh gorlo-<version>-win64.zip
set -u
archive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
pass() { echo "PASS $*"; }
fail() {
  echo "FAIL $*" >&2
  failed=1
}

entries=$(unzip -Z1 "$archive" | tr '\n' ' ')
if [ "$entries" = "gorlo.exe " ]; then
  pass "the archive holds gorlo.exe alone"
else
  fail "the archive holds: ${entries:-nothing}"
fi

unzip -q "$archive" gorlo.exe -d "$work"
sections=$(x86_64-w64-mingw32-objdump -h "$work/gorlo.exe" 2>&1)
if ! grep -q '\.text' <<<"$sections"; then
  fail "gorlo.exe is no program objdump can read: $sections"
elif grep -q '\.debug_' <<<"$sections"; then
  fail "gorlo.exe keeps its debugging sections:"
  grep '\.debug_' <<<"$sections" >&2
else
  pass "gorlo.exe is stripped"
fi

headers=$(x86_64-w64-mingw32-objdump -p "$work/gorlo.exe" 2>&1)
if grep -q '^Magic[[:space:]]*020b' <<<"$headers" && grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers"; then
  pass "gorlo.exe is a 64-bit Windows program with a window and no console"
else
  fail "gorlo.exe's headers:"
  grep -e '^Magic' -e '^Subsystem' <<<"$headers" >&2
fi
exit "$failed"
