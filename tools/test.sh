#!/usr/bin/env bash
# Checks the include layers and the format, then builds and runs every test: the whole
# suite, the suites without windows under ASan+UBSan, the link and message suites under TSan,
# and each fuzz target for a while. Every build treats compiler warnings as errors.
# Prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# The link suites mostly wait on the simulated unit's paced reports: run more of them at
# once than there are cores.
test_jobs=$((jobs * 3 < 6 ? 6 : jobs * 3))
# Fuzzing gets a fixed share of wall time (FUZZ_WALL_SECONDS, default 180) however many
# targets there are, up to one target per core at a time (at most 4): each target runs between 20 and 60 s.
# FUZZ_SECONDS sets the time per target directly. Longer runs: tools/run_fuzzers.sh.
FUZZ_WALL_SECONDS=${FUZZ_WALL_SECONDS:-180}

started=$(date +%s)
stage_start=$started
stage() {
  local now
  now=$(date +%s)
  if [ -n "${stage_name:-}" ]; then
    printf '== %s: %ds\n' "$stage_name" $((now - stage_start))
  fi
  stage_name=$1
  stage_start=$now
  [ -n "$stage_name" ] && printf '== %s\n' "$stage_name"
  return 0
}

stage "dependencies"
tools/deps.sh

stage "include layers"
python3 tools/check_layers.py

stage "format"
tools/check_format.sh

stage "default build"
cmake --preset default -DORVAN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset default -j "$jobs"
stage "default tests: all"
ctest --preset default -j "$test_jobs"

stage "ASan + UBSan build: tests without windows"
cmake --preset asan -DORVAN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset asan -j "$jobs" --target suite_unit suite_e2e suite_fuzz
stage "ASan + UBSan tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$test_jobs"

stage "TSan build: link and message suites"
cmake --preset tsan -DORVAN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset tsan -j "$jobs" --target suite_link suite_message
stage "TSan tests"
# Under TSan the link suites use many times the CPU they do otherwise: fewer at once, so
# that no simulated unit is starved past the link's (scaled) reply and silence waits.
tsan_jobs=$((jobs * 2 < 4 ? 4 : jobs * 2))
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j "$tsan_jobs"

stage "fuzz build"
cmake --preset fuzz -DORVAN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset fuzz -j "$jobs" --target suite_fuzz
targets=$(grep -c . build/fuzz/fuzzers.txt || true)
fuzz_jobs=$((jobs > 4 ? 4 : jobs))  # each target may take up to 2 GB
if [ -z "${FUZZ_SECONDS:-}" ]; then
  rounds=$(( (targets + fuzz_jobs - 1) / fuzz_jobs ))
  FUZZ_SECONDS=$(( FUZZ_WALL_SECONDS / (rounds > 0 ? rounds : 1) ))
  FUZZ_SECONDS=$(( FUZZ_SECONDS < 20 ? 20 : FUZZ_SECONDS > 60 ? 60 : FUZZ_SECONDS ))
fi
stage "fuzz targets, ${FUZZ_SECONDS}s each, $fuzz_jobs at a time"
FUZZ_JOBS=$fuzz_jobs tools/run_fuzzers.sh build/fuzz "$FUZZ_SECONDS"
stage ""
echo "== all tests passed in $(( $(date +%s) - started ))s"
