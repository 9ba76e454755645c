# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What GORLO is on Linux, included once by the top-level CMakeLists.txt: the cues play on Qt
# Multimedia (src/cues); the desktop glue is src/app/platform/linux; the program installs under games/
# with its desktop entry, icons and metadata, and cpack makes a Debian package (packaging/linux). The
# tests drive Linux desktops: X, window managers, Wayland, sound servers, screen readers.

set(gorlo_qt_components Core Gui Widgets Multimedia)

option(GORLO_BUILD_BENCHMARKS "Build the benchmarks (bench/), run by hand" ${BUILD_TESTING})
if(GORLO_BUILD_BENCHMARKS AND NOT BUILD_TESTING)
  message(FATAL_ERROR "The benchmarks use the test kits: GORLO_BUILD_BENCHMARKS needs BUILD_TESTING")
endif()

# After the game's own folders: what Linux adds to them.
macro(gorlo_add_platform_product)
  add_subdirectory(src/cues)
  add_subdirectory(src/app/platform/linux)
  add_subdirectory(packaging/linux)
  # Games' programs live in games/ beside bin/ (/usr/games, /usr/local/games), which Debian's users
  # have on their PATH: the desktop entry's Exec=gorlo finds it there.
  install(TARGETS gorlo RUNTIME DESTINATION games)
endmacro()

# Every test folder, each mirroring the source it tests; tests/clients holds the whole game played
# against real clients, one folder per client.
macro(gorlo_add_platform_tests)
  foreach(folder
          # The kits.
          support/core_kit support/app_kit support/x_window support/keyboard support/process
          support/notebook_moments support/game_under_test support/game_session support/reliability
          support/pulse_probe support/notebook_shot support/gnome_shell
          # The sources' own tests.
          core trace sound sound/fuzz cues player app app/forms app/accessibility app/platform tools/icon
          packaging sanitizer
          # The whole game against real clients.
          clients/xvfb clients/openbox clients/sway clients/gnome clients/kwin clients/atspi clients/orca
          clients/packages)
    add_subdirectory(tests/${folder})
  endforeach()
  add_subdirectory(tools/readme_screenshot)
  if(GORLO_BUILD_BENCHMARKS)
    foreach(folder notebook game startup floor sound reliability)
      add_subdirectory(bench/${folder})
    endforeach()
  endif()
endmacro()
