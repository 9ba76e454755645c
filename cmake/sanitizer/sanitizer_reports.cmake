# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitized test run's reports folder (see SanitizedTests.cmake):
#   cmake -D folder=<dir> -D action=clear -P sanitizer_reports.cmake   empties it, ready for the run;
#   cmake -D folder=<dir> -D action=check -P sanitizer_reports.cmake   fails, showing each, if any
#                                                                      report was written.
if(NOT folder OR NOT action)
  message(FATAL_ERROR "usage: cmake -D folder=<dir> -D action=clear|check -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

if(action STREQUAL "clear")
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
elseif(action STREQUAL "check")
  file(GLOB reports LIST_DIRECTORIES false ${folder}/*)
  if(reports)
    list(LENGTH reports count)
    foreach(report IN LISTS reports)
      file(READ ${report} text)
      message("${report}:\n${text}")
    endforeach()
    message(FATAL_ERROR "${count} sanitizer report(s) in ${folder}, shown above")
  endif()
  message(STATUS "no sanitizer report in ${folder}")
else()
  message(FATAL_ERROR "unknown action '${action}': clear or check")
endif()
