#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer as a player runs it, in a fresh Wine prefix on the caller's X display, in one of
# its two scopes (the rows below): a silent install puts gorlo.exe in the scope's folder, a Start-menu
# entry "Gorlo" in the scope's Start menu and an entry in the installed programs under the scope's
# registry root, and nothing in the other scope's; the game started from that entry shows its start
# dialog; installing again leaves one copy and one entry; the silent uninstall, run as the installed
# programs run it, takes every file, folder, shortcut and registry key away again. Wine runs everything
# as an administrator: this checks where things went, not whether Windows asked for elevation.
# Usage: installer.sh gorlo-<version>-win64.exe CurrentUser|AllUsers
set -u
installer=$1 scope=$2
wine=${GORLO_WINE:-/usr/lib/wine/wine64}
wineserver=${wine%/*}/wineserver

# scope        | the game's folder              | its Start-menu folder                                  | root | not
rows='
CurrentUser    | %LOCALAPPDATA%\Programs\Gorlo  | %APPDATA%\Microsoft\Windows\Start Menu\Programs\Gorlo  | HKCU | HKLM
AllUsers       | %ProgramW6432%\Gorlo           | %ProgramData%\Microsoft\Windows\Start Menu\Programs\Gorlo | HKLM | HKCU
'
row=$(sed -n "s/^$scope *| *//p" <<<"$rows")
if [ -z "$row" ]; then
  echo "usage: installer.sh installer.exe CurrentUser|AllUsers" >&2
  exit 2
fi
IFS='|' read -r folder_pattern start_menu_pattern root other_root <<<"$row"
trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
folder_pattern=$(trim "$folder_pattern") start_menu_pattern=$(trim "$start_menu_pattern")
root=$(trim "$root") other_root=$(trim "$other_root")

export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
work=$(mktemp -d)
# Wine adds the Start menu's entries to the desktop's menus, in the XDG folders: here, not in the user's.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"' EXIT

failed=0
pass() { echo "PASS [$scope] $*"; }
fail() {
  echo "FAIL [$scope] $*" >&2
  failed=1
}
# Wine answers with CR LF lines.
wine_out() { "$wine" "$@" 2>/dev/null | tr -d '\r'; }
# A Windows path with the prefix's own folders in it (%LOCALAPPDATA% ...), and where it is here.
windows_path() { wine_out cmd /c "echo $1"; }
unix_path() { wine_out winepath -u "$1"; }
# Every file and folder of the prefix's drive C:, but the temporary folders, where NSIS's uninstaller
# leaves the empty folder it ran from until the next restart.
drive_c_listing() {
  (cd "$WINEPREFIX/drive_c" && find . ! -path './users/*/Temp/*' ! -path './windows/temp/*' | LC_ALL=C sort)
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The installed programs' entries named Gorlo, under both roots.
entries() {
  local hive total=0
  for hive in HKCU HKLM; do
    total=$((total + $(wine_out reg query "$hive\\$uninstall_key" /s | grep -c '^ *DisplayName *REG_SZ *Gorlo$')))
  done
  echo "$total"
}

# The prefix as Wine makes it, with nothing of the game yet.
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
drive_c_listing >"$work/before"
folder=$(windows_path "$folder_pattern")
start_menu=$(windows_path "$start_menu_pattern")
other_scope_folders=$(
  for pattern in '%LOCALAPPDATA%\Programs\Gorlo' '%ProgramW6432%\Gorlo' \
    '%APPDATA%\Microsoft\Windows\Start Menu\Programs\Gorlo' \
    '%ProgramData%\Microsoft\Windows\Start Menu\Programs\Gorlo'; do
    [ "$pattern" = "$folder_pattern" ] || [ "$pattern" = "$start_menu_pattern" ] || windows_path "$pattern"
  done
)

# Wine's own errors from the install (its menu builder's among them) go to the install's log.
wine_errors=-all,err+menubuilder,err+ole
install() {
  if WINEDEBUG=$wine_errors "$wine" "$installer" /S "/$scope" >"$work/install.log" 2>&1; then
    pass "silent install /S /$scope$1"
  else
    fail "silent install /S /$scope$1: the installer exited with an error"
    cat "$work/install.log" >&2
  fi
  "$wineserver" -w
}
install ""

files=$(cd "$(unix_path "$folder")" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
if [ "$files" = "./Uninstall.exe ./gorlo.exe " ]; then
  pass "$folder holds gorlo.exe and its uninstaller"
else
  fail "$folder holds: ${files:-nothing}"
  drive_c_listing | diff "$work/before" - >&2
fi
while read -r elsewhere; do
  if [ -n "$elsewhere" ] && [ -e "$(unix_path "$elsewhere")" ]; then
    fail "the other scope's $elsewhere exists"
  fi
done <<<"$other_scope_folders"

# The shortcut keeps its target as a Windows path in the system's code page, and the file its icon is read
# from in UTF-16.
shortcut="$(unix_path "$start_menu")/Gorlo.lnk"
game="$folder\\gorlo.exe"
if [ ! -f "$shortcut" ]; then
  fail "no Start-menu entry Gorlo in $start_menu"
elif ! strings -a "$shortcut" | grep -Fxq "$game"; then
  fail "the Start-menu entry Gorlo does not open $game:"
  strings -a "$shortcut" >&2
elif ! strings -a -e l "$shortcut" | grep -Fq "$game"; then
  fail "the Start-menu entry Gorlo does not take its icon from gorlo.exe:"
  strings -a -e l "$shortcut" >&2
else
  pass "the Start-menu entry Gorlo in $start_menu opens $game, with its icon"
fi
# Wine turns the Start menu's entries into the desktop's own (in the XDG folders set above), its icon
# taken from the entry's: the shortcut's writer starts Wine's menu builder on it, in the background.
entry="$XDG_DATA_HOME/applications/wine/Programs/Gorlo/Gorlo.desktop"
menu_entry_made() {
  local icon
  icon=$(sed -n 's/^Icon=//p' "$entry" 2>/dev/null)
  grep -qx 'Name=Gorlo' "$entry" 2>/dev/null && [[ "$icon" == *_gorlo.0 ]] &&
    [ -s "$XDG_DATA_HOME/icons/hicolor/256x256/apps/$icon.png" ]
}
if menu_entry_made; then
  pass "Wine makes a desktop menu entry Gorlo with the game's icon"
else
  # That background run once left neither entry nor icon in CI, where the same shortcut made both in
  # every other run: Wine's messages are shown, and its menu builder is run on the shortcut once more,
  # by hand, to tell a miss of Wine's from a shortcut Wine cannot turn into an entry.
  echo "note [$scope] Wine's menu builder made no entry during the install; Wine said:"
  grep -v '^ *$' "$work/install.log" | sed 's/^/  /' | grep . || echo "  (nothing)"
  WINEDEBUG=$wine_errors "$wine" winemenubuilder "$start_menu\\Gorlo.lnk" >"$work/menu.log" 2>&1
  "$wineserver" -w
  if menu_entry_made; then
    pass "Wine makes a desktop menu entry Gorlo with the game's icon (on the second run of its menu builder)"
  else
    fail "Wine made no desktop menu entry Gorlo with the game's icon:"
    find "$XDG_DATA_HOME" >&2
    cat "$entry" "$work/menu.log" >&2
  fi
fi

# Under load, a first query of a prefix whose server has just stopped has come back empty once in four
# runs: ask again until the entry answers, for ten seconds at most.
deadline=$((SECONDS + 10))
until wine_out reg query "$root\\$uninstall_key\\Gorlo" >"$work/uninstall-key"
  grep -q DisplayName "$work/uninstall-key" || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.5
done
value_of() { sed -n "s/^ *$1 *REG_SZ *//p" "$work/uninstall-key"; }
check_value() {
  local actual
  actual=$(value_of "$1")
  if [ "$actual" = "$2" ]; then
    pass "installed programs ($root): $1 is $2"
  else
    fail "installed programs ($root): $1 is '$actual', not '$2'"
  fi
}
check_value DisplayName 'Gorlo'
check_value DisplayIcon "$game"
check_value InstallLocation "$folder"
check_value UninstallString "\"$folder\\Uninstall.exe\""
check_value QuietUninstallString "\"$folder\\Uninstall.exe\" /S"
if "$wine" reg query "$other_root\\$uninstall_key\\Gorlo" >/dev/null 2>&1; then
  fail "the installed programs list Gorlo under $other_root too"
else
  pass "no entry under $other_root"
fi

# The game started as the Start menu starts it, through the shortcut: its start dialog is a window of its
# own, 544x197 and untitled, mapped on the display.
"$wine" start "$start_menu\\Gorlo.lnk" >"$work/start.log" 2>&1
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

# Installing again (as a newer version would) replaces the installation: the same files, one entry.
drive_c_listing >"$work/installed"
install " again"
if drive_c_listing | cmp -s "$work/installed" -; then
  pass "installing again leaves the same files and folders"
else
  fail "installing again changed drive C: (< first install, > second):"
  drive_c_listing | diff "$work/installed" - >&2
fi
count=$(entries)
if [ "$count" = 1 ]; then
  pass "one entry Gorlo in the installed programs"
else
  fail "$count entries Gorlo in the installed programs"
fi

# The uninstaller as the installed programs run it, silent. It copies itself to the temporary folder and
# runs from there; that copy is done once Wine's server has no process left.
uninstall=$(value_of QuietUninstallString)
uninstaller=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$uninstall")
if "$wine" "$uninstaller" /S >"$work/uninstall.log" 2>&1; then
  pass "silent uninstall: $uninstall"
else
  fail "silent uninstall: $uninstall exited with an error"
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
count=$(entries)
if [ "$count" = 0 ]; then
  pass "the installed programs no longer list Gorlo"
else
  fail "the installed programs still list Gorlo ($count entries)"
fi
exit "$failed"
