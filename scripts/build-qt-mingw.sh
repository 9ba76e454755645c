#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Qt that the Windows build of GORLO links statically: Qt's base module, the very version of
# the host's Qt, from Debian's own qt6-base source package, cross-compiled with MinGW-w64.
#
# Only what the game and its tests use is built: Core, Gui, Widgets, Test and the Windows platform
# plugin, with Qt's bundled zlib, libpng, PCRE2, FreeType and HarfBuzz (so the programs import nothing but
# Windows' own DLLs). Code generators (moc, rcc, uic) come from the host's Qt through QT_HOST_PATH.
#
# The result goes to a cache folder outside any build tree, named after the Qt version and a hash of this
# script and the toolchain file it uses; cmake/toolchains/mingw-w64-qt.cmake computes the same name, so a
# build configured with it finds this Qt by itself. When the folder is already complete, this does nothing.
#
# Usage: scripts/build-qt-mingw.sh            build (tens of minutes) unless already done
#        scripts/build-qt-mingw.sh --prefix   print the folder this Qt goes to, and build nothing
# Environment: GORLO_CACHE_DIR (default ${XDG_CACHE_HOME:-$HOME/.cache}/gorlo) holds the folder;
#              GORLO_QT_JOBS (default 2) compile jobs; TMPDIR (default /tmp) holds the work folder.
set -euo pipefail

say() { printf '[build-qt-mingw %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
die() {
  printf '[build-qt-mingw] ERROR: %s\n' "$*" >&2
  exit 1
}
trap 'die "failed at line $LINENO (exit status $?): see the messages above"' ERR
trap 'die "stopped by a signal"' INT TERM HUP

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt_version=6.4.2

# The files whose content decides what gets built. cmake/toolchains/mingw-w64-qt.cmake hashes the same
# files in the same order: keep the two lists in step.
hash_inputs=(scripts/build-qt-mingw.sh cmake/toolchains/mingw-w64-x86_64.cmake)
inputs_hash=$(
  cd "$repo"
  for f in "${hash_inputs[@]}"; do
    sha256sum <"$f" | cut -c1-64
  done | tr -d '\n' | sha256sum | cut -c1-12
)
cache_root=${GORLO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/gorlo}
prefix=$cache_root/qt-$qt_version-mingw-$inputs_hash
marker=$prefix/.gorlo-qt-complete
# Named after the same hash: a run that was interrupted or failed leaves it, and the next run carries on
# from where that one stopped instead of compiling everything again. A run that succeeds removes it.
work=${TMPDIR:-/tmp}/gorlo-qt-mingw-$qt_version-$inputs_hash

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
elif [ $# -gt 0 ]; then
  die "unknown argument '$1' (usage: $0 [--prefix])"
fi

if [ -f "$marker" ]; then
  say "Qt $qt_version for Windows is already built in $prefix"
  exit 0
fi

# --- What the build needs from the machine (scripts/setup.sh installs all of it) ---------------------
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
for tool in apt-get dpkg-source cmake ninja x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix \
  x86_64-w64-mingw32-windres flock; do
  command -v "$tool" >/dev/null || die "'$tool' not found: run scripts/setup.sh first (as root)"
done
[ -f "$host_cmake_dir/Qt6/Qt6Config.cmake" ] && [ -x /usr/lib/qt6/libexec/moc ] ||
  die "the host's Qt 6 tools are missing: run scripts/setup.sh first (qt6-base-dev, qt6-base-dev-tools)"
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
  die "qt6-base-dev is not installed: run scripts/setup.sh first"
case $debian_version in
  "$qt_version"+*) ;;
  *) die "the host's Qt is $debian_version, but this script builds $qt_version: update qt_version here" ;;
esac

# --- Debian's source package, through a private apt setup -------------------------------------------
# apt gets its own sources list, package lists and cache, so the machine's apt configuration and state
# stay as they were. The source entries are the machine's own Debian entries (same mirror, suites and
# signing keyring) turned into deb-src.
fetch_source() {
  local apt_dir=$work/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$apt_dir/sources.list.d/debian-src.sources"
  elif grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/debian-src.list"
  else
    die "found no Debian entry in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list"
  fi
  local apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o Acquire::Languages=none
    # The private folders belong to whoever runs this; apt's download sandbox user could not write them.
    -o "APT::Sandbox::User=$(id -un)"
  )
  say "fetching Debian's package lists for source packages (private apt state)"
  apt-get "${apt_options[@]}" -q update || die "apt-get update with the private deb-src list failed"
  say "fetching and unpacking the source package qt6-base $debian_version"
  mkdir "$work/src"
  (cd "$work/src" && apt-get "${apt_options[@]}" -q source --only-source "qt6-base=$debian_version") ||
    die "apt-get source qt6-base=$debian_version failed"
}

# --- Configure ---------------------------------------------------------------------------------------
# Static, release, and a short feature list: the build must fit in CI's time on two cores.
# - OpenGL is off as configure's -no-opengl does it: FEATURE_opengl=OFF alone leaves dynamic OpenGL on
#   for the Windows plugin, which then does not compile.
# - Direct2D and DirectWrite 3 go together: with Direct2D off and DirectWrite 3 on, the Windows plugin's
#   font database does not build right; without either, it uses the GDI font database, Windows' classic.
# - Debian's +dfsg source drops the Wintab headers, so tablet events cannot be built.
# - Debian's cross-building patch turns androiddeployqt back on; it has no use here.
qt_features=(
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_androiddeployqt=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  # Qt's own copies of its third-party libraries, nothing from the system.
  -DFEATURE_png=ON -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_pcre2=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
)
configure_qt() {
  local src
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-*")
  [ -n "$src" ] && [ -f "$src/CMakeLists.txt" ] || die "apt-get source left no qt6-base source tree"
  say "configuring"
  cmake -G Ninja -S "$src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    "${qt_features[@]}" >"$work/configure.log" 2>&1 || {
    tail -n 60 "$work/configure.log" >&2
    die "configuring Qt failed (the end of its log is above)"
  }
  sed -n -e '/^Building for:/p' -e '/^Qt modules and options:/,/^Support enabled for:/p' \
    "$work/configure.log" | grep -v '^Support' >&2
  local module
  for module in Core Gui Widgets Test; do
    grep -q "libQt6$module.a" "$work/build/build.ninja" || die "configuring Qt left out Qt $module"
  done
  touch "$work/build/.gorlo-configured"
}

# --- The build ---------------------------------------------------------------------------------------
# One build at a time per folder: a second caller waits, then finds the folder complete.
mkdir -p "$cache_root"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  say "another build of this Qt is running; waiting for it to finish"
  flock 9
fi
if [ -f "$marker" ]; then
  say "Qt $qt_version for Windows was built meanwhile in $prefix"
  exit 0
fi

finish() {
  local status=$?
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    printf '[build-qt-mingw] kept %s: running this again resumes there; delete it to start afresh\n' \
      "$work" >&2
  fi
}
trap finish EXIT
started=$SECONDS
say "building Qt $qt_version (Debian $debian_version) for Windows into $prefix"
if [ -f "$work/build/.gorlo-configured" ]; then
  say "resuming the build left in $work (removed at the end)"
else
  rm -rf "$work"
  mkdir -p "$work"
  say "working in $work (removed at the end)"
  fetch_source
  say "source ready in $((SECONDS - started)) s"
  configure_qt
fi

jobs=${GORLO_QT_JOBS:-2}
say "compiling with $jobs jobs (ninja prints [done/total elapsed])"
export NINJA_STATUS="[qt %f/%t %es] "
compile_started=$SECONDS
nice -n 10 cmake --build "$work/build" --parallel "$jobs" || die "compiling Qt failed (see above)"
say "compiled in $(((SECONDS - compile_started) / 60)) min $(((SECONDS - compile_started) % 60)) s"

say "installing into $prefix"
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" || {
  tail -n 30 "$work/install.log" >&2
  die "installing Qt failed"
}
[ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] && [ -f "$prefix/lib/libQt6Widgets.a" ] &&
  [ -f "$prefix/plugins/platforms/libqwindows.a" ] ||
  die "the installed Qt lacks its toolchain file, Widgets or the Windows platform plugin"

# Written last: a folder without it is an interrupted install, which the next run does again.
{
  echo "qt6-base $debian_version for x86_64-w64-mingw32, static release"
  echo "inputs $inputs_hash: ${hash_inputs[*]}"
  echo "built $(date -u +%Y-%m-%dT%H:%M:%SZ), this run took $((SECONDS - started)) s"
} >"$marker"
say "done in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s:" \
  "$(du -sh "$prefix" | cut -f1) in $prefix"
