# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Qt programs for 64-bit Windows against the static Qt that scripts/build-qt-mingw.sh makes.
# That script installs Qt into a cache folder named after a hash of its own inputs; this file computes the
# same name, so a configure with it finds that Qt by itself, with no path to pass. The compilers and Wine
# come from mingw-w64-x86_64.cmake, which Qt's own toolchain file loads first.
#
# Use: cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=<repo>/cmake/toolchains/mingw-w64-qt.cmake ...
# GORLO_QT_MINGW_DIR (environment or -D) points at another Qt for Windows instead of the cached one.

get_filename_component(gorlo_repo "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

if(DEFINED ENV{GORLO_QT_MINGW_DIR} AND NOT GORLO_QT_MINGW_DIR)
  set(GORLO_QT_MINGW_DIR "$ENV{GORLO_QT_MINGW_DIR}")
endif()

if(NOT GORLO_QT_MINGW_DIR)
  # The same files in the same order as hash_inputs in scripts/build-qt-mingw.sh: the hash of the
  # concatenated SHA-256 of each file, its first 12 hex digits.
  set(gorlo_qt_hash_inputs scripts/build-qt-mingw.sh cmake/toolchains/mingw-w64-x86_64.cmake)
  set(gorlo_qt_hashes "")
  foreach(input IN LISTS gorlo_qt_hash_inputs)
    file(SHA256 "${gorlo_repo}/${input}" input_hash)
    string(APPEND gorlo_qt_hashes "${input_hash}")
  endforeach()
  string(SHA256 gorlo_qt_hash "${gorlo_qt_hashes}")
  string(SUBSTRING "${gorlo_qt_hash}" 0 12 gorlo_qt_hash)

  if(DEFINED ENV{GORLO_CACHE_DIR} AND NOT "$ENV{GORLO_CACHE_DIR}" STREQUAL "")
    set(gorlo_cache_root "$ENV{GORLO_CACHE_DIR}")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(gorlo_cache_root "$ENV{XDG_CACHE_HOME}/gorlo")
  else()
    set(gorlo_cache_root "$ENV{HOME}/.cache/gorlo")
  endif()
  set(GORLO_QT_MINGW_DIR "${gorlo_cache_root}/qt-6.4.2-mingw-${gorlo_qt_hash}")

  if(NOT EXISTS "${GORLO_QT_MINGW_DIR}/.gorlo-qt-complete")
    message(FATAL_ERROR
      "The static Qt for Windows is not built yet (looked for ${GORLO_QT_MINGW_DIR}).\n"
      "Run ${gorlo_repo}/scripts/build-qt-mingw.sh once (it takes tens of minutes), then configure "
      "again.")
  endif()
endif()

# try_compile projects load this file again: hand them the folder rather than have them look again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GORLO_QT_MINGW_DIR)

set(gorlo_qt_toolchain "${GORLO_QT_MINGW_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${gorlo_qt_toolchain}")
  message(FATAL_ERROR "${GORLO_QT_MINGW_DIR} holds no Qt for Windows (no ${gorlo_qt_toolchain}).")
endif()

# Every program stands alone, as Qt itself does: the MinGW run-time (libstdc++, libgcc, winpthread) is
# linked in, so nothing but Windows' own DLLs has to sit beside an .exe, under Wine or on Windows.
# (CMake reads this file more than once per configure: add the flag once.)
if(NOT " ${CMAKE_EXE_LINKER_FLAGS_INIT} " MATCHES " -static ")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")
endif()

# Qt's toolchain file loads ours first (compilers, search roots, Wine as the emulator), then adds its
# own prefix to CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH, which a plain prefix path could not do: the
# cross search roots would re-root it.
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
include("${gorlo_qt_toolchain}")
