#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command while Debian's screen reader Orca listens, as play_with_orca.py starts it (openbox,
speech-dispatcher into ALSA's null device, Orca in French), with Qt's accessibility bridge on. For the
game's benchmark with a screen reader, on a display and a session bus with the accessibility bus:

  tests/support/run-under-xvfb.sh dbus-run-session -- tests/clients/atspi/with-accessibility-bus.sh \\
    tests/clients/orca/with_orca.py build/bench/game/bench_game
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_with_orca as orca  # noqa: E402


def main():
    work = tempfile.mkdtemp(prefix="gorlo-orca-")
    orca.prepare_environment(work)
    processes = []
    try:
        processes, log = orca.start_services(work)
        session = orca.Session(orca.OrcaLog(log))
        session.wait("Orca's first words", session.spoken)
        return subprocess.call(sys.argv[1:], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    finally:
        for process in reversed(processes):
            orca.stop(process)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
