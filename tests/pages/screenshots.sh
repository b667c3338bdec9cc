#!/usr/bin/env bash
# Every page's picture in the three shipped languages, the main window's and
# the dialogs', and the field editors' menus, as the tests draw them:
#   screenshots.sh capture FOLDER   saves them into FOLDER (build/ must be built)
#   screenshots.sh compare OLD NEW  compares two such folders pixel by pixel
# A change that must not move a pixel is checked by capturing before and
# after it and comparing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${BUILD_DIR:-$root/build}/bin
export QT_QPA_PLATFORM=offscreen

capture() {
  local out=$1
  mkdir -p "$out"
  TCX_SCREENSHOT_DIR=$out "$bin/pages_tst_layout" >/dev/null
  TCX_SCREENSHOTS=$out TCX_BIN_DIR=$bin "$bin/shell_tst_screenshots" >/dev/null
  TCX_SCREENSHOTS=$out "$bin/cells_tst_editors" screenshots >/dev/null
  echo "$(ls "$out"/*.png | wc -l) pictures in $out"
}

# Two pictures are the same when their pixels are; PNG bytes may differ.
same_pixels() {
  python3 - "$1" "$2" <<'PY'
import sys, zlib, struct
def pixels(path):
    data = open(path, 'rb').read()
    pos, head, body = 8, b'', b''
    while pos < len(data):
        n, = struct.unpack('>I', data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        if kind == b'IHDR': head = data[pos + 8:pos + 8 + n]
        if kind == b'IDAT': body += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    return head, zlib.decompress(body)
sys.exit(0 if pixels(sys.argv[1]) == pixels(sys.argv[2]) else 1)
PY
}

compare() {
  local old=$1 new=$2 differ=0 count=0
  for a in "$old"/*.png; do
    local b=$new/$(basename "$a")
    count=$((count + 1))
    if [[ ! -f $b ]]; then
      echo "missing: $(basename "$a")"
      differ=$((differ + 1))
    elif ! cmp -s "$a" "$b" && ! same_pixels "$a" "$b"; then
      echo "differs: $(basename "$a")"
      differ=$((differ + 1))
    fi
  done
  for b in "$new"/*.png; do
    [[ -f $old/$(basename "$b") ]] || echo "new: $(basename "$b")"
  done
  echo "$count compared, $differ differ"
  [[ $differ == 0 ]]
}

case ${1:-} in
capture) capture "$2" ;;
compare) compare "$2" "$3" ;;
*)
  echo "usage: $0 capture FOLDER | compare OLD NEW" >&2
  exit 2
  ;;
esac
