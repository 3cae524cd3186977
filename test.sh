#!/usr/bin/env bash
# Install what is missing, build everything unoptimised with AddressSanitizer,
# UBSan and warnings as errors into build-test/, and run every test there.
# ./run.sh and scripts/package.sh build the uninstrumented build/ that users
# run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export KRV_BUILD_DIR="$ROOT/build-test"
export KRV_CONFIGURE_OPTIONS="-DCMAKE_BUILD_TYPE=Debug -DKRV_SANITIZE=ON -DKRV_WARNINGS_AS_ERRORS=ON"
# Set before the build too: it runs the test programs to list their tests.
# shellcheck source=tests/sanitizers/environment.sh
source "$ROOT/tests/sanitizers/environment.sh"
"$ROOT/scripts/setup.sh"
cd "$KRV_BUILD_DIR"
ctest --output-on-failure -j2 --timeout 300
