# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings every GORLO build shares: the game's own top-level project, and the Wine driver that
# tests/clients/wine builds for the host beside a Windows cross-build, include this file.
#
# One include root per layer, each a target that the layer's libraries and programs link:
#   gorlo_src_root    src/    product code:   #include "core/game.h", "app/forms/tform1.h"
#   gorlo_tools_root  tools/  build tools:    #include "icon/png_writer.h"
#   gorlo_tests_root  tests/  tests and kits: #include "support/app_kit/test_game.h"
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# Off by default, so that a newer compiler's new warning cannot stop a player's or a packager's build;
# the dev, asan and CI builds turn it on.
option(GORLO_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(GORLO_WERROR)
  add_compile_options(-Werror)
endif()

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH gorlo_repository)
foreach(layer src tools tests)
  add_library(gorlo_${layer}_root INTERFACE)
  target_include_directories(gorlo_${layer}_root INTERFACE ${gorlo_repository}/${layer})
endforeach()
