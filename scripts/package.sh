#!/usr/bin/env bash
# Builds the Debian package of the editor, the command-line tool and the
# simulator with CPack and prints its path on the last line. Uses $BUILD_DIR
# (default: build-package, a release build of its own).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build-package}
out=${TCX_PACKAGE_OUT:-$build_dir/package}
if [[ ! -f $build_dir/build.ninja ]]; then
  bash "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" --target Tcx4611 tcx4611-cli tcx4611-sim tcx_desktop_files
mkdir -p "$out"
(cd "$build_dir" && cpack -G DEB -B "$out" >/dev/null)
ls -1t "$out"/*.deb | head -n 1
