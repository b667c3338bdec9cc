#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default: build). TCX_SANITIZE=1 builds
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
sanitize=${TCX_SANITIZE:-0}
build_type=${BUILD_TYPE:-RelWithDebInfo}
sanitize_flag=OFF
if [[ $sanitize == 1 ]]; then
  sanitize_flag=ON
fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DTCX_SANITIZE=$sanitize_flag >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
