#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format 14 makes of it with the tree's
# .clang-format (the house style). `tools/check_format.sh --fix` formats the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || command -v clang-format)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
else
  mapfile -t files < <(find platform text device controls pages app filter tests bench packaging \
    -name '*.cpp' -o -name '*.h' -o -name '*.inl')
fi
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
else
  "$formatter" --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files in the house style"
fi
