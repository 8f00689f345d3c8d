#!/usr/bin/env bash
# Checks that the tracked C and C++ sources follow .clang-format; lists the files that drift.
# Fix one with: clang-format -i <file>
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null; then
  echo "check-format: $format not found (apt-get install clang-format)" >&2
  exit 2
fi
drift=()
while IFS= read -r -d '' file; do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    drift+=("$file")
  fi
done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
if ((${#drift[@]})); then
  echo "check-format: ${#drift[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${drift[@]}" >&2
  exit 1
fi
echo "check-format: every C and C++ source follows .clang-format"
