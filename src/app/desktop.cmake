# The game as a desktop program: its version, its two command-line answers and its icon, built into
# gorlo_app. Included by this folder's CMakeLists.txt once gorlo_app exists.

# --version, the About window and the Windows version record all read the project's version.
set(GORLO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${GORLO_GENERATED_DIR}/version.h @ONLY)

# The icon is drawn at build time by the game's own routines; nothing drawn by hand is stored.
# The sizes are those of a freedesktop icon theme; the Windows icon file has its own fixed set.
set(GORLO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(GORLO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set_property(GLOBAL PROPERTY GORLO_ICON_SIZES ${GORLO_ICON_SIZES})
set_property(GLOBAL PROPERTY GORLO_ICON_DIR ${GORLO_ICON_DIR})

if(NOT TARGET gorlo-make-icons)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icon ${PROJECT_BINARY_DIR}/tools/icon)
endif()

set(icon_pngs)
set(GORLO_ICON_QRC_FILES)
foreach(size ${GORLO_ICON_SIZES})
  list(APPEND icon_pngs ${GORLO_ICON_DIR}/gorlo-${size}.png)
  string(APPEND GORLO_ICON_QRC_FILES
         "    <file alias=\"gorlo-${size}.png\">${GORLO_ICON_DIR}/gorlo-${size}.png</file>\n")
endforeach()

# The rule lives here, beside gorlo_app, so that the resource compiler below knows how to make its inputs.
add_custom_command(
  OUTPUT ${icon_pngs} ${GORLO_ICON_DIR}/gorlo.ico
  COMMAND gorlo-make-icons ${GORLO_ICON_DIR} ${GORLO_ICON_SIZES}
  DEPENDS gorlo-make-icons
  COMMENT "Drawing the game's icon with its own pen"
  VERBATIM)
add_custom_target(gorlo_icons DEPENDS ${icon_pngs} ${GORLO_ICON_DIR}/gorlo.ico)

configure_file(${CMAKE_CURRENT_LIST_DIR}/gorlo_icons.qrc.in ${CMAKE_CURRENT_BINARY_DIR}/gorlo_icons.qrc @ONLY)
qt_add_resources(gorlo_icon_resources ${CMAKE_CURRENT_BINARY_DIR}/gorlo_icons.qrc)

# The folder's file list may already hold the two sources; CMake keeps each source once.
target_sources(gorlo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/app_icon.cpp ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
                                 ${gorlo_icon_resources})
target_include_directories(gorlo_app PUBLIC ${GORLO_GENERATED_DIR})
add_dependencies(gorlo_app gorlo_icons)
