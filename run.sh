#!/usr/bin/env bash
# Install what is missing, build, and start the desktop program from the
# runtime folder. --virtual-radio also starts the simulated radio and maps
# port 16 to it; options after it go to the simulated radio
# (./run.sh --virtual-radio --no-echo).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/scripts/setup.sh"
DIST="$ROOT/build/dist"
PROGRAM="$DIST/Z100/krv26t"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display is available. Start the program under a virtual display with:"
    echo "  xvfb-run -a $PROGRAM"
    exit 1
fi

if [[ "${1:-}" == "--virtual-radio" ]]; then
    exec "$ROOT/scripts/virtual_radio.sh" "$PROGRAM" "${@:2}"
fi
exec "$PROGRAM"
