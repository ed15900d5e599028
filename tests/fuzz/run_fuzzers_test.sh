#!/usr/bin/env bash
# The fuzz runner against stand-in targets: a clean run passes; a sanitizer report fails the
# run even when the target went on and ended well; a crash fails it and its input is run
# once more.
set -euo pipefail
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/bin" "$dir/corpus"

# A stand-in target: prints what its name asks for, then libFuzzer's final statistics.
target() {
  cat >"$dir/bin/$1" <<SCRIPT
#!/usr/bin/env bash
for a in "\$@"; do
  case \$a in -artifact_prefix=*) found=\${a#-artifact_prefix=} ;; esac
done
[ \$# -eq 1 ] && { echo "replayed \$1"; exit 1; }
$2
echo "stat::number_of_executed_units: 1234"
echo "stat::average_exec_per_sec:     617"
echo "stat::peak_rss_mb:              40"
exit ${3:-0}
SCRIPT
  chmod +x "$dir/bin/$1"
}
target clean ':'
target recovered 'echo "value_box_logic.cpp:86:31: runtime error: signed integer overflow"'
target leak 'echo "==7==ERROR: LeakSanitizer: detected memory leaks"'
target crash 'echo "==7==ERROR: AddressSanitizer: heap-buffer-overflow"; echo x >"${found}crash-1"' 1

expect() {
  local want=$1 must=$2 targets=$3 out rc=0
  : >"$dir/fuzzers.txt"
  for t in $targets; do echo "$t|$dir/corpus|-max_len=64" >>"$dir/fuzzers.txt"; done
  out=$("$runner" "$dir" 1 2>&1) || rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$must" <<<"$out"; then
    echo "targets '$targets': exit $rc (expected $want), output lacks '$must':"
    echo "$out"
    exit 1
  fi
}
expect 0 "clean: 1234 runs, 617 per second, peak 40 MB" "clean"
expect 0 "fuzz targets ran clean" "clean clean clean"
expect 1 "FUZZ FAILURE: recovered (exit 0)" "clean recovered"
expect 1 "FUZZ FAILURE: leak" "leak clean"
expect 1 "replayed" "clean crash clean"
echo "runner checks passed"
