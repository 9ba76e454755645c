# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What GORLO is on Windows, cross-built with MinGW-w64 (cmake/toolchains), included once by the
# top-level CMakeLists.txt: the cues are Windows' own PlaySoundW and the desktop glue is
# src/app/platform/windows; gorlo.exe is one window program that stands alone, with its icon,
# manifest, sounds and version record as resources of its own, and cpack makes an NSIS installer and
# a portable archive (packaging/windows). The tests that need no Linux desktop run under Wine, and
# tests/clients/wine plays the Windows game from Linux. Of the benchmarks only the floor program is
# built (bench/floor), which bench/windows/startup.sh starts under Wine beside the game; the others drive
# Linux desktops.

set(gorlo_qt_components Core Gui Widgets)

macro(gorlo_add_platform_product)
  add_subdirectory(src/app/platform/windows)
  add_subdirectory(packaging/windows)
  # The installer's folder and the archive hold gorlo.exe alone, at their top.
  install(TARGETS gorlo RUNTIME DESTINATION .)
  # Windows programs, no console beside them; the developer's trace tool needs no MinGW run-time DLL.
  set_target_properties(gorlo PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(gorlo-trace PRIVATE -static)
endmacro()

macro(gorlo_add_platform_tests)
  foreach(folder support/core_kit support/process support/game_under_test core trace sound clients/wine)
    add_subdirectory(tests/${folder})
  endforeach()
  # The game as the tests start it sounds and looks like gorlo.exe, and opens no console either.
  target_link_libraries(gorlo-under-test PRIVATE gorlo_windows_resources)
  set_target_properties(gorlo-under-test PROPERTIES WIN32_EXECUTABLE ON)
  add_subdirectory(bench/floor)
endmacro()
