#!/usr/bin/env bash
# Fails when a core folder includes a Qt Gui or Qt Widgets header, in any
# spelling: <QWidget>, <qwidget.h>, <QtWidgets/QWidget>, "QtGui", ...
# The core (document/, rules/ outside cells/, link/ outside
# linkui/, report/ outside reportrender/, resources/) builds with Qt
# Core, Qt Network and Qt Serial Port only.
# Usage: check-layers.sh [QT_HEADERS_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
headers=${1:-}
if [[ -z "$headers" ]]; then
  headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)
fi
if [[ -z "$headers" || ! -d "$headers/QtGui" || ! -d "$headers/QtWidgets" ]]; then
  echo "check-layers: Qt headers not found (give their folder as the argument)" >&2
  exit 2
fi

# Every header name of the two modules, and the modules' own names.
names=$(mktemp)
trap 'rm -f "$names"' EXIT
{
  for module in QtGui QtWidgets; do
    echo "$module"
    find "$headers/$module" -maxdepth 1 -type f -printf '%f\n'
  done
} | sort -u >"$names"

cd "$root"
status=0
while IFS= read -r file; do
  # The included names, without the quotes or brackets.
  while IFS=: read -r line target; do
    base=${target##*/}
    module=${target%%/*}
    if [[ "$module" == QtGui || "$module" == QtWidgets ]] || grep -qxF "$base" "$names"; then
      echo "$file:$line: includes $target, a Qt Gui or Qt Widgets header, in a core folder" >&2
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' "$file" |
    sed -E 's@^([0-9]+):[^<"]*[<"]([^>"]+)[>"].*@\1:\2@')
done < <(git ls-files --cached --others --exclude-standard -- 'document/*' 'rules/*' 'link/*' 'report/*' 'resources/*' |
  grep -E '\.(cpp|h|hpp|cc|cxx|inl)$')
if [[ $status -eq 0 ]]; then
  echo "check-layers: the core folders include no Qt Gui or Qt Widgets header"
fi
exit $status
