# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# gorlo_add_test(): one call builds a Qt Test program and registers it with CTest, named
# <folder>.<name> after the folder that adds it, with labels that say what it needs:
#   unit       no display, no sound, no other process: the fast ones (`ctest -L unit`)
#   offscreen  widgets on Qt's offscreen platform (QT_QPA_PLATFORM=offscreen is set for it)
#   xvfb       a real X display, started by the test itself (run-under-xvfb.sh)
#   audio      a sound server of its own
#   packaging  the installed program, its files and its package
#   wayland    a headless Wayland compositor, started by the test itself
#   windows    the Windows build, run under Wine (every test of a cross-build has it)
#   sanitizer  the sanitized build's own checks (built in that build only)
#   orca       the real screen reader (its speech timing: left out of the sanitized run)
#   fuzz, own-sanitizers  the WAVE reader's fuzzer, built with sanitizers of its own whatever the build
#
# In a sanitized build (GORLO_SANITIZE) every test runs with the sanitizers' options and is checked for
# reports as cmake/sanitizer/SanitizedTests.cmake says.
#
# Tests live in folders that mirror the sources they test (tests/core for src/core, tests/app/forms
# for src/app/forms), and the whole game against real clients in tests/clients/<client>. Every test
# program links gorlo_tests_root, so it names a kit's header from tests/ ("support/app_kit/test_game.h").
#
# gorlo_add_test(<name>
#   [PROGRAM <target>]        run this existing test program instead of building <name> from <name>.cpp
#   [SOURCES <file>...]       the program's sources (default: <name>.cpp)
#   [LIBRARIES <target>...]   linked privately
#   [DEFINITIONS <def>...]    compile definitions
#   [ARGS <arg>...]           command-line arguments
#   [LAUNCHER <command>...]   runs the program through this command (after Xvfb's, when labelled xvfb)
#   [ENVIRONMENT <VAR=value>...]
#   [LABELS <label>...]
#   [TIMEOUT <seconds>])      default 120
include(${CMAKE_CURRENT_LIST_DIR}/sanitizer/SanitizedTests.cmake)

function(gorlo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;TIMEOUT"
                        "SOURCES;LIBRARIES;DEFINITIONS;ARGS;LAUNCHER;ENVIRONMENT;LABELS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gorlo_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_LABELS)
    message(FATAL_ERROR "gorlo_add_test(${name}): give it at least one label")
  endif()

  set(program ${arg_PROGRAM})
  if(NOT program)
    set(program ${name})
    if(NOT arg_SOURCES)
      set(arg_SOURCES ${name}.cpp)
    endif()
    qt_add_executable(${program} ${arg_SOURCES})
    target_link_libraries(${program} PRIVATE gorlo_tests_root ${arg_LIBRARIES} Qt6::Test)
    if(arg_DEFINITIONS)
      target_compile_definitions(${program} PRIVATE ${arg_DEFINITIONS})
    endif()
  endif()

  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(test ${folder}.${name})
  set(command ${arg_LAUNCHER} $<TARGET_FILE:${program}> ${arg_ARGS})
  set(environment ${arg_ENVIRONMENT})
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # A Windows test program runs under Wine, which loses Qt Test's output when it is redirected: the
    # emulator has it written to a file and shows that instead.
    set(command ${CMAKE_CROSSCOMPILING_EMULATOR} ${command})
    list(APPEND environment GORLO_QTEST_OUTPUT_FILE=1)
    list(APPEND arg_LABELS windows)
  endif()
  if(xvfb IN_LIST arg_LABELS)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/run-under-xvfb.sh ${command})
  endif()
  add_test(NAME ${test} COMMAND ${command})

  if(offscreen IN_LIST arg_LABELS)
    list(PREPEND environment QT_QPA_PLATFORM=offscreen)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set_tests_properties(${test} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT})
  if(environment)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(GORLO_SANITIZE)
    gorlo_sanitize_test(${test})
  endif()
endfunction()
