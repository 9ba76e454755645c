#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine (as root), checks that every file carries its licence, builds GORLO and
# runs every test, by the presets of CMakePresets.json:
#   dev         as players get it, with CMake's default generator (build/);
#   mingw       the whole game cross-built for Windows with MinGW-w64 against a static Qt that
#               scripts/build-qt-mingw.sh builds once from Debian's source (kept in a cache folder
#               outside the checkout), its tests run under Wine, and its installer and archive made
#               (build-windows/);
#   asan        again with Ninja, AddressSanitizer and UndefinedBehaviorSanitizer, where any report
#               fails (build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(nproc)

# Every file says under which licence it is (REUSE), and every C++ file is formatted as
# .clang-format says.
reuse lint
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake --preset dev
cmake --build --preset dev -j"$jobs"
ctest --preset dev -j"$jobs"

# The static Qt for Windows is built once per machine (kept outside the checkout), with as many
# compile jobs as the rest of the build.
GORLO_QT_JOBS=$jobs scripts/build-qt-mingw.sh
cmake --preset mingw
cmake --build --preset mingw -j"$jobs"
ctest --preset mingw -j"$jobs"
cmake --build --preset mingw --target package

cmake --preset asan
cmake --build --preset asan -j"$jobs"

# The sanitizers' options, the leak suppressions and the check that no report was written come with
# the sanitized build's tests themselves (cmake/sanitizer/SanitizedTests.cmake), so this is the same run
# as `ctest --preset asan` by hand. The asan test preset leaves out the tests labelled own-sanitizers,
# built with sanitizers of their own whatever the build (the WAVE reader's fuzzer, compiled by clang),
# and the real screen reader's (orca), whose speech timing a sanitized game would only slow: they ran
# above already.
ctest --preset asan -j"$jobs"
