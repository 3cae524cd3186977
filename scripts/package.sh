#!/usr/bin/env bash
# Build the Debian package in one command: install what is missing, build
# what the package holds, and let CPack make build/krv26t_<version>_<arch>.deb
# (dependencies by dpkg-shlibdeps). Install it with
#   sudo apt install ./build/krv26t_*.deb
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KRV_BUILD_DIR:-$ROOT/build}"
KRV_BUILD_TARGETS=installed_files "$ROOT/scripts/setup.sh"
cd "$BUILD"
cpack -G DEB
ls "$BUILD"/krv26t_*.deb
