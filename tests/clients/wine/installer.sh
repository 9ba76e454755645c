#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer as a player runs it, in a fresh Wine prefix on the caller's X display: a silent
# install puts gorlo.exe under Program Files, a Start-menu entry "Gorlo" and an entry in the installed
# programs; the game started from that entry shows its start dialog; the silent uninstall takes every
# file, folder, shortcut and registry key away again.
# Usage: installer.sh gorlo-<version>-win64.exe
set -u
installer=$1
wine=${GORLO_WINE:-/usr/lib/wine/wine64}
wineserver=${wine%/*}/wineserver

export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
work=$(mktemp -d)
# Wine adds the Start menu's entries to the desktop's menus, in the XDG folders: here, not in the user's.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"' EXIT

failed=0
pass() { echo "PASS $*"; }
fail() {
  echo "FAIL $*" >&2
  failed=1
}
# Wine answers with CR LF lines.
wine_out() { "$wine" "$@" 2>/dev/null | tr -d '\r'; }
# Every file and folder of the prefix's drive C:, but the temporary folders, where NSIS's uninstaller
# leaves the empty folder it ran from until the next restart.
drive_c_listing() {
  (cd "$WINEPREFIX/drive_c" && find . ! -path './users/*/Temp/*' ! -path './windows/temp/*' | LC_ALL=C sort)
}

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Gorlo"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Gorlo"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gorlo'

# The prefix as Wine makes it, with nothing of the game yet.
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
drive_c_listing >"$work/before"

# NSIS's /S: no page, no question.
if "$wine" "$installer" /S >"$work/install.log" 2>&1; then
  pass "silent install"
else
  fail "silent install: the installer exited with an error"
  cat "$work/install.log" >&2
fi
"$wineserver" -w

files=$(cd "$folder" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
if [ "$files" = "./Uninstall.exe ./gorlo.exe " ]; then
  pass "Program Files\\Gorlo holds gorlo.exe and its uninstaller"
else
  fail "Program Files\\Gorlo holds: ${files:-nothing}"
fi

# The shortcut keeps its target as a Windows path in the system's code page, and the file its icon is read
# from in UTF-16.
shortcut="$start_menu/Gorlo.lnk"
game='C:\Program Files\Gorlo\gorlo.exe'
if [ ! -f "$shortcut" ]; then
  fail "no Start-menu entry Gorlo"
  find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" >&2
elif ! strings -a "$shortcut" | grep -Fxq "$game"; then
  fail "the Start-menu entry Gorlo does not open gorlo.exe:"
  strings -a "$shortcut" >&2
elif ! strings -a -e l "$shortcut" | grep -Fq "$game"; then
  fail "the Start-menu entry Gorlo does not take its icon from gorlo.exe:"
  strings -a -e l "$shortcut" >&2
else
  pass "the Start-menu entry Gorlo opens gorlo.exe, with its icon"
fi
# Wine turns the Start menu's entries into the desktop's own (in the XDG folders set above), its icon
# taken from the entry's.
entry="$XDG_DATA_HOME/applications/wine/Programs/Gorlo/Gorlo.desktop"
icon=$(sed -n 's/^Icon=//p' "$entry" 2>/dev/null)
if grep -qx 'Name=Gorlo' "$entry" 2>/dev/null && [[ "$icon" == *_gorlo.0 ]] &&
  [ -s "$XDG_DATA_HOME/icons/hicolor/256x256/apps/$icon.png" ]; then
  pass "Wine makes a desktop menu entry Gorlo with the game's icon"
else
  fail "Wine made no desktop menu entry Gorlo with the game's icon:"
  find "$XDG_DATA_HOME" >&2
  cat "$entry" >&2
fi

wine_out reg query "$uninstall_key" >"$work/uninstall-key"
value_of() { sed -n "s/^ *$1 *REG_SZ *//p" "$work/uninstall-key"; }
check_value() {
  local actual
  actual=$(value_of "$1")
  if [ "$actual" = "$2" ]; then
    pass "installed programs: $1 is $2"
  else
    fail "installed programs: $1 is '$actual', not '$2'"
  fi
}
check_value DisplayName 'Gorlo'
check_value DisplayIcon 'C:\Program Files\Gorlo\gorlo.exe'
check_value UninstallString '"C:\Program Files\Gorlo\Uninstall.exe"'

# The game started as the Start menu starts it, through the shortcut: its start dialog is a window of its
# own, 544x197 and untitled, mapped on the display.
"$wine" start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Gorlo\Gorlo.lnk' >"$work/start.log" 2>&1
dialog=""
deadline=$((SECONDS + 60))
while [ -z "$dialog" ] && [ "$SECONDS" -lt "$deadline" ]; do
  dialog=$(xwininfo -root -children 2>/dev/null |
    sed -n 's/^ *\(0x[0-9a-f]*\) (has no name): ("gorlo.exe" "gorlo.exe")  544x197+.*/\1/p' | head -1)
  if [ -n "$dialog" ] && ! xwininfo -id "$dialog" | grep -q 'Map State: IsViewable'; then
    dialog=""
  fi
  [ -z "$dialog" ] && sleep 0.2
done
if [ -n "$dialog" ]; then
  pass "the installed game shows its start dialog"
else
  fail "the installed game showed no start dialog within a minute; the display's windows:"
  xwininfo -root -children >&2
  cat "$work/start.log" >&2
fi
"$wineserver" -k
"$wineserver" -w

# The uninstaller copies itself to the temporary folder and runs from there; that copy is done once
# Wine's server has no process left.
if "$wine" 'C:\Program Files\Gorlo\Uninstall.exe' /S >"$work/uninstall.log" 2>&1; then
  pass "silent uninstall"
else
  fail "silent uninstall: the uninstaller exited with an error"
  cat "$work/uninstall.log" >&2
fi
"$wineserver" -w

# Wine keeps the desktop's menu entries of the Start menu until it next looks for entries whose shortcut
# is gone, as it does when the prefix starts: have it look now.
"$wine" winemenubuilder -r >/dev/null 2>&1
"$wineserver" -w
if [ -e "$entry" ]; then
  fail "Wine's desktop menu entry Gorlo stays, its shortcut gone"
else
  pass "Wine's desktop menu entry Gorlo has gone with its shortcut"
fi

drive_c_listing >"$work/after"
if cmp -s "$work/before" "$work/after"; then
  pass "no file or folder left behind"
else
  fail "drive C: is not as it was before the install (< before, > after):"
  diff "$work/before" "$work/after" >&2
fi
# Wine keeps its registry in these files: written back by now, as its server has stopped.
left=$(grep -il -e gorlo -e quintrax "$WINEPREFIX"/*.reg)
if [ -z "$left" ]; then
  pass "no registry key names the game or its vendor"
else
  fail "the registry still names the game or its vendor:"
  grep -i -e gorlo -e quintrax "$WINEPREFIX"/*.reg >&2
fi
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the installed programs still list Gorlo"
else
  pass "the installed programs no longer list Gorlo"
fi
exit "$failed"
