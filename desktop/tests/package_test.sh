#!/usr/bin/env bash
# Packs a build with CPack into a scratch folder and checks the package.
#   package_test.sh CPACK BUILD WORK
set -euo pipefail
cpack=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/cpack/fenko_*.deb)
exec "$(dirname "$0")/check_package.sh" "${debs[0]}" "$work/check"
