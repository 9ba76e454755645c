#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Debian's Orca (/usr/bin/orca) with its debug log going to a file line by line.

Orca's own --debug-file is written through a buffer that is never flushed while it runs, so nothing
can be read from it before Orca exits. Usage: orca_line_buffered.py LOG [orca's own options...]
"""

import runpy
import sys

from orca import debug

log = sys.argv.pop(1)
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

sys.argv[0] = "/usr/bin/orca"
program = runpy.run_path("/usr/bin/orca", run_name="orca_program")
# Orca refuses to start beside another Orca of the same user; a test's Orca, on its own display and
# buses, disturbs nobody's and must not be refused because of one.
program["main"].__globals__["otherOrcas"] = lambda: False
sys.exit(program["main"]())
