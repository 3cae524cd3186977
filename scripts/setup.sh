#!/usr/bin/env bash
# Shared by run.sh, test.sh and package.sh: install the Debian packages the
# build, its tests and the packaging need (only those missing, quietly), then
# configure and build into KRV_BUILD_DIR (build/ unless set), with the CMake
# options of KRV_CONFIGURE_OPTIONS when it is configured first, and build
# only KRV_BUILD_TARGETS when that is set.
set -euo pipefail

PACKAGES=(qt6-base-dev qt6-serialport-dev libgtest-dev libgmock-dev googletest cmake ninja-build
          nlohmann-json3-dev libcli11-dev clang-14 libclang-rt-14-dev xvfb xauth
          fonts-wqy-microhei imagemagick g++ qt6-translations-l10n adwaita-icon-theme
          dpkg-dev file desktop-file-utils appstream groff-base man-db clang-format-14)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KRV_BUILD_DIR:-$ROOT/build}"
if [[ ! -f "$BUILD/build.ninja" ]]; then
    # shellcheck disable=SC2086 # a list of options
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        ${KRV_CONFIGURE_OPTIONS:-} >/dev/null
fi
# shellcheck disable=SC2086 # a list of target names
cmake --build "$BUILD" ${KRV_BUILD_TARGETS:+--target $KRV_BUILD_TARGETS}
