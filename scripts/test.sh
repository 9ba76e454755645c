#!/usr/bin/env bash
# Sets up a Debian 12 machine (as root), builds GORLO and runs every test: first as players get it,
# then again built with AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails.
# The build folders may be moved with GORLO_BUILD_DIR and GORLO_SANITIZED_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
build=${GORLO_BUILD_DIR:-build}
sanitized=${GORLO_SANITIZED_BUILD_DIR:-build-asan}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORLO_SANITIZE=ON
cmake --build "$sanitized" -j"$jobs"

# A sanitizer report ends its process with an error, which fails its test; every report is also
# written to a file of its own, so that one from a program a test started, whose output the test may
# not show, still fails the run below. Leaks that the toolkit and the system libraries keep for the
# whole run are suppressed by name in tests/support/lsan.supp.
reports="$(cd "$sanitized" && pwd)/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"

# Tests labelled own-sanitizers are built with sanitizers of their own whatever the build (the WAVE
# reader's fuzzer, compiled by clang): they ran above already and would only run again unchanged.
status=0
ctest --test-dir "$sanitized" --output-on-failure -j"$jobs" -LE own-sanitizers || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports ($reports):" >&2
  cat "$reports"/* >&2
  status=1
fi
exit "$status"
