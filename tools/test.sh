#!/usr/bin/env bash
# Builds and runs every test: the whole suite, the suites without windows under
# ASan+UBSan, the link and message suites under TSan, and each fuzz target for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)
# The link suites mostly wait on the simulated unit's paced reports: run more of them at
# once than there are cores.
test_jobs=$((jobs * 3 < 6 ? 6 : jobs * 3))
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

echo "== default build: all tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$test_jobs"

echo "== ASan + UBSan: tests without windows"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target suite_unit suite_e2e suite_fuzz
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$test_jobs"

echo "== TSan: link and message suites"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target suite_link suite_message
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j "$test_jobs"

echo "== fuzz targets, ${FUZZ_SECONDS}s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target suite_fuzz
tools/run_fuzzers.sh build/fuzz "$FUZZ_SECONDS"
echo "== all tests passed"
