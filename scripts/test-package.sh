#!/usr/bin/env bash
# The package test (run by CTest): packs the build in $1 with CPack, unpacks the
# .deb into a temporary root as dpkg would install it, starts each program from
# there with --help and --version, checks the man pages, the guide, the desktop
# entry, file type and metadata, and runs lintian, which must find no error.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

(cd "$build_dir" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "cpack made no .deb"
root=$work/root
dpkg-deb -x "$deb" "$root"
package_version=$(dpkg-deb -f "$deb" Version)
package_version=${package_version%-*}

# Each program from the unpacked tree, as the PATH of an installed system has it.
export QT_QPA_PLATFORM=offscreen
for program in tcx4611 tcx4611-cli tcx4611-sim; do
  [[ -x $root/usr/bin/$program ]] || fail "$program is not in /usr/bin"
  if ! "$root/usr/bin/$program" --help >"$work/help.txt" 2>&1; then
    cat "$work/help.txt" >&2
    fail "$program --help failed"
  fi
  grep -qi "usage\|options" "$work/help.txt" || fail "$program --help printed no usage"
  # The version, without a display to connect to.
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version 2>&1) ||
    fail "$program --version failed: $version"
  [[ $version == "$program $package_version" ]] ||
    fail "$program --version printed '$version', not '$program $package_version'"
  # Its man page, as man reads it.
  page=$root/usr/share/man/man1/$program.1.gz
  [[ -s $page ]] || fail "no man page for $program"
  man_text=$(MANWIDTH=100 man --warnings -l "$page" 2>"$work/man-warnings.txt") ||
    fail "the man page of $program does not format"
  [[ ! -s $work/man-warnings.txt ]] || { cat "$work/man-warnings.txt" >&2; fail "man warns on $program.1"; }
  grep -q "^NAME" <<<"$man_text" && grep -q -- "--version" <<<"$man_text" && grep -q -- "--help" <<<"$man_text" ||
    fail "the man page of $program lacks its name or options"
done

# The installer's guide, with every picture and document it links to.
doc=$root/usr/share/doc/tcx4611
[[ -s $doc/guide.md ]] || fail "the guide is not in /usr/share/doc/tcx4611"
while IFS= read -r link; do
  [[ $link == http* ]] && continue
  [[ -s $doc/$link ]] || fail "the guide links $link, which the package lacks"
done < <(grep -o '](\([^)#]*\))' "$doc/guide.md" | sed 's/^](//; s/)$//' | sort -u)
pictures=$(grep -o 'screenshots/[a-z0-9-]*\.png' "$doc/guide.md" | sort -u | wc -l)
((pictures >= 6)) || fail "the guide shows only $pictures pictures"
# Qt's own texts in the editor's languages come with the package's dependencies.
dpkg-deb -f "$deb" Depends | grep -q "qt6-translations-l10n" ||
  fail "the package does not depend on Qt's translations"
# The untouched data file that a password reset copies back.
cmp -s "$root/usr/share/tcx4611/Tcx4611.dat" "$root/etc/tcx4611/Tcx4611.dat" ||
  fail "no untouched data file in /usr/share/tcx4611"

# The editor's program folder holds its languages, its print module and a link
# to its data file, which dpkg keeps as a configuration file.
lib=$root/usr/lib/tcx4611
for file in english.so german.so french.so tcx_print.so tcx_clireport.so; do
  [[ -f $lib/$file ]] || fail "$file is missing beside the editor"
done
# Print Support comes with the print module, never with the editor itself.
readelf -d "$lib/tcx_print.so" | grep -q "NEEDED.*libQt6PrintSupport" ||
  fail "the print module does not bring Qt Print Support"
if readelf -d "$lib/Tcx4611" | grep -q "NEEDED.*libQt6PrintSupport"; then
  fail "the editor links Qt Print Support"
fi
# The command line is a Qt Core program; its report module in the editor's
# program folder brings Qt Gui, found from /usr/bin.
if readelf -d "$root/usr/bin/tcx4611-cli" | grep -q "NEEDED.*libQt6Gui"; then
  fail "tcx4611-cli links Qt Gui"
fi
"$root/usr/bin/tcx4611-cli" new "$work/report.4x10" >/dev/null 2>&1 &&
  "$root/usr/bin/tcx4611-cli" report "$work/report.4x10" -o "$work/report.pdf" >"$work/report.txt" 2>&1 ||
  { cat "$work/report.txt" >&2; fail "tcx4611-cli report does not find its module"; }
[[ -s $work/report.pdf ]] || fail "tcx4611-cli report wrote no PDF"
[[ $(readlink "$lib/Tcx4611.dat") == /etc/tcx4611/Tcx4611.dat ]] ||
  fail "the data file beside the editor does not lead to /etc/tcx4611"
[[ $(stat -c %s "$root/etc/tcx4611/Tcx4611.dat") == 26 ]] || fail "no data file in /etc/tcx4611"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx /etc/tcx4611/Tcx4611.dat ||
  fail "the data file is not a configuration file of the package"

# Desktop entry, icon, file type and metadata as the desktop reads them.
desktop=$root/usr/share/applications/com.valdrane.Tcx4611.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx "Exec=tcx4611 %f" "$desktop" || fail "the desktop entry does not open files"
grep -qx "MimeType=application/x-tcx4x10;" "$desktop" || fail "the desktop entry has no file type"
for size in 16 22 24 32 48 64 128 256; do
  [[ -s $root/usr/share/icons/hicolor/${size}x${size}/apps/tcx4611.png ]] ||
    fail "no ${size}x${size} icon"
done
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || fail "the file type does not load"
grep -q "application/x-tcx4x10:\*\.4x10" "$root/usr/share/mime/globs" ||
  fail ".4x10 files are not of the editor's type"
appstreamcli validate --no-net --pedantic --explain \
  "$root/usr/share/metainfo/com.valdrane.Tcx4611.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the AppStream metadata is not valid"; }

if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log" >&2
  fail "lintian found errors"
fi
grep "^E:" "$work/lintian.log" >&2 && fail "lintian found errors"
echo "package test: $(basename "$deb") passes"
