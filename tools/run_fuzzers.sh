#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a copy of its committed
# corpus, FUZZ_JOBS (default 2) at a time, each with the options its CMake entry gives.
# Fails when a target crashes, times out, runs out of memory or leaks, and when any
# sanitizer reports anything, also a report that let the run go on. The input that failed
# is then run once more with complete allocation stacks. Prints each target's executions
# per second and peak memory.
set -euo pipefail
build=$1
seconds=$2
jobs=${FUZZ_JOBS:-2}
list=$build/fuzzers.txt
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Allocation stacks of two frames while fuzzing: ASan's frame-pointer unwinder walks on
# into Qt's frames, which keep no frame pointer, and so records a new, meaningless stack for
# nearly every allocation made there. Its stack store is never freed and would grow for as
# long as the run lasts. A failing input is replayed with full stacks below.
export ASAN_OPTIONS="malloc_context_size=2:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
report='runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|MemorySanitizer|ThreadSanitizer|libFuzzer)|WARNING: (AddressSanitizer|LeakSanitizer|ThreadSanitizer)|SUMMARY: [A-Za-z]*Sanitizer'

run_one() {
  local name=$1 corpus=$2 options=$3
  mkdir -p "$work/$name/corpus" "$work/$name/found"
  # shellcheck disable=SC2086  # options are separate words
  "$build/bin/$name" $options -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name/found/" "$work/$name/corpus" "$corpus" >"$work/$name.log" 2>&1
}

status=0
check_one() {
  local name=$1 rc=$2 log=$work/$1.log
  if [ "$rc" -ne 0 ] || grep -qE "$report" "$log"; then
    status=1
    echo "FUZZ FAILURE: $name (exit $rc)"
    tail -60 "$log"
    for input in "$work/$name/found"/*; do
      [ -e "$input" ] || continue
      echo "-- $name on $(basename "$input"), full stacks:"
      ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=30 "$build/bin/$name" "$input" 2>&1 | tail -80 || true
    done
  else
    local runs rate rss
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
    echo "$name: ${runs:-?} runs, ${rate:-?} per second, peak ${rss:-?} MB"
  fi
}

pids=()
names=()
wait_all() {
  local i rc
  for i in "${!pids[@]}"; do
    rc=0
    wait "${pids[$i]}" || rc=$?
    check_one "${names[$i]}" "$rc"
  done
  pids=()
  names=()
}
while IFS='|' read -r name corpus options; do
  [ -n "$name" ] || continue
  run_one "$name" "$corpus" "${options:-}" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait_all
  fi
done <"$list"
wait_all
if [ $status -eq 0 ]; then
  echo "fuzz targets ran clean"
fi
exit $status
