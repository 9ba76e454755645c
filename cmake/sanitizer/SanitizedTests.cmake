# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How every test of a sanitized build runs: the sanitizers' options, the leak suppressions, and the
# folder their reports go to, in this one file, so that `ctest --preset asan` run by hand checks
# exactly what the CI run checks.
#
# A sanitizer report ends its process with an error, which fails its test. Every report is also
# written to a file of its own in the reports folder, so that one from a program a test started, whose
# output the test may not show, still fails the run: the folder is emptied before the first sanitized
# test and checked after the last one (the fixture `sanitizer_reports`, whose two tests CTest adds to
# any selection of sanitized tests by itself).

# The folder every report of the run goes to, one file per report.
function(gorlo_sanitizer_reports_folder out)
  set(${out} ${CMAKE_BINARY_DIR}/sanitizer-reports PARENT_SCOPE)
endfunction()

# Gives <test> the sanitizers' options and makes it one of the run the reports fixture checks.
# Leaks that the toolkit and the system libraries keep for the whole run are suppressed by name in
# tests/support/lsan.supp.
function(gorlo_sanitize_test test)
  gorlo_sanitizer_reports_folder(reports)
  cmake_path(SET suppressions NORMALIZE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../tests/support/lsan.supp)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=${reports}/asan"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=${reports}/ubsan"
    "LSAN_OPTIONS=suppressions=${suppressions}:print_suppressions=0")
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED sanitizer_reports)
endfunction()

# The reports fixture: sanitizer.reports_cleared empties the folder before the run,
# sanitizer.no_reports fails after it, showing every report, if any was written.
function(gorlo_add_sanitizer_reports_check)
  gorlo_sanitizer_reports_folder(reports)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sanitizer_reports.cmake)
  add_test(NAME sanitizer.reports_cleared COMMAND ${CMAKE_COMMAND} -D folder=${reports} -D action=clear -P ${script})
  add_test(NAME sanitizer.no_reports COMMAND ${CMAKE_COMMAND} -D folder=${reports} -D action=check -P ${script})
  set_tests_properties(sanitizer.reports_cleared PROPERTIES FIXTURES_SETUP sanitizer_reports LABELS sanitizer)
  set_tests_properties(sanitizer.no_reports PROPERTIES FIXTURES_CLEANUP sanitizer_reports LABELS sanitizer)
endfunction()
