#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows installer and archive afresh in a folder of their own, for the tests that install and
# unpack them: CPack, as `--target package` runs it, but away from the build's own packages.
# Usage: packages.sh cpack CPackConfig.cmake output-dir
set -eu
cpack=$1 config=$2 output=$3
rm -rf "$output"
"$cpack" -G 'NSIS;ZIP' --config "$config" -B "$output"
# CPack's working copies are not packages.
rm -rf "$output/_CPack_Packages"
ls -l "$output"
