#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format (the root
# .clang-format) makes of it; lists the files. `--fix` formats them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
  while IFS= read -r f; do [[ -f "$f" ]] && echo "$f"; done)
if [[ "${1:-}" == --fix ]]; then
  "$clang_format" -i "${files[@]}"
  exit 0
fi
# One run over all files; its diagnostics name the files that differ.
if ! report=$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1); then
  echo "$report" | sed -nE 's@^([^:]+):[0-9]+:[0-9]+: (error|warning):.*@check-format: not formatted: \1@p' |
    sort -u >&2
  echo "check-format: run 'bash scripts/check-format.sh --fix'" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
