#!/usr/bin/env bash
# Builds if needed and saves the shell's screenshots to docs/screenshots/
# (main window, status panel after a Status, every dialog of the program, the
# field editors' column menus).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
if [[ ! -f $build_dir/build.ninja ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" -j4 --target shell_tst_screenshots
out=$root/docs/screenshots
mkdir -p "$out"
TCX_SCREENSHOTS=$out TCX_BIN_DIR=$build_dir/bin QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build_dir/bin/shell_tst_screenshots"
# The translated dialogs again with the system's locale of their language, as
# a German or French desktop has it: Qt's file list shows sizes and dates in
# the system's locale.
for lang in German:de_DE French:fr_FR; do
  LANG=${lang#*:}.UTF-8 LC_ALL= TCX_SCREENSHOTS=$out TCX_BIN_DIR=$build_dir/bin QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build_dir/bin/shell_tst_screenshots" \
    "translatedDialogs:${lang%%:*}" >/dev/null
done
# The field editors' column menus, open under their field.
cmake --build "$build_dir" -j4 --target cells_tst_editors
TCX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build_dir/bin/cells_tst_editors" screenshots
# Every page at the size of its form, English; the layout test saves them.
cmake --build "$build_dir" -j4 --target pages_tst_layout
pages=$(mktemp -d)
TCX_SCREENSHOT_DIR=$pages QT_QPA_PLATFORM=offscreen "$build_dir/bin/pages_tst_layout" >/dev/null
for shot in "$pages"/page-*.png; do
  case $shot in *-german.png | *-french.png) ;; *) cp "$shot" "$out/" ;; esac
done
rm -rf "$pages"
# The compare dialog against a file.
cmake --build "$build_dir" -j4 --target tools_tst_compare
TCX_SCREENSHOTS=$out TCX_BIN_DIR=$build_dir/bin QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build_dir/bin/tools_tst_compare" screenshot
ls -1 "$out"
