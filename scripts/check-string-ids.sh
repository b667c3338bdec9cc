#!/usr/bin/env bash
# Refuses a string id written as a bare number in a call (Str(40010),
# StrList(170)): ids are named constants of their area's *StringIds.h, so that
# one id reads the same everywhere it is used. Folders that still hold such
# calls are listed below until they are converted; every other folder is
# checked, new ones included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
pending=(app link prompts reportrender shell tests tools)
args=()
for folder in "${pending[@]}"; do
  args+=(--exclude-dir="$folder")
done
found=$(grep -rnE --include='*.cpp' --include='*.h' "${args[@]}" --exclude-dir='build*' \
  '\bStr(List)?\([0-9]' . || true)
if [[ -n $found ]]; then
  echo "string ids as bare numbers (use a named constant of the area's *StringIds.h):"
  echo "$found"
  exit 1
fi
echo "string ids: no bare numbers outside ${pending[*]}"
