#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a copy of its committed
# corpus, two at a time. Fails when a target finds a crash.
set -euo pipefail
build=$1
seconds=$2
list=$build/fuzzers.txt
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
pids=()
names=()
run_one() {
  local name=$1 corpus=$2
  mkdir -p "$work/$name"
  "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$name/crash-" "$work/$name" "$corpus" >"$work/$name.log" 2>&1
}
while IFS='|' read -r name corpus; do
  [ -n "$name" ] || continue
  run_one "$name" "$corpus" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge 2 ]; then
    for i in "${!pids[@]}"; do
      if ! wait "${pids[$i]}"; then status=1; echo "FUZZ FAILURE: ${names[$i]}"; tail -40 "$work/${names[$i]}.log"; fi
    done
    pids=(); names=()
  fi
done <"$list"
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then status=1; echo "FUZZ FAILURE: ${names[$i]}"; tail -40 "$work/${names[$i]}.log"; fi
done
[ $status -eq 0 ] && echo "fuzz targets ran clean"
exit $status
