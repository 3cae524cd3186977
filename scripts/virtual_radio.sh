#!/usr/bin/env bash
# Runs a program with the simulated radio beside it, as if a radio were on
# the cable: radiosim starts on a pseudo-terminal, port 16 is mapped to it in
# language/mysetup.ini and chosen, the program runs, and when it exits the
# radio stops and the port settings are put back. The radio keeps its memory
# in virtual-radio.bin beside Version.ini, so what was written is there the
# next time.
#
#   scripts/virtual_radio.sh PROGRAM [RADIOSIM OPTIONS...]
#   scripts/virtual_radio.sh build/dist/Z100/krv26t --no-echo --fault read:0x1050:drop
#
# The settings root is the parent of the program's folder; radiosim is taken
# from the build folder beside it unless RADIOSIM names another.
set -euo pipefail

if (($# < 1)); then
    echo "usage: $0 PROGRAM [RADIOSIM OPTIONS...]" >&2
    exit 2
fi
PROGRAM="$1"
shift
SETTINGS_ROOT="$(cd "$(dirname "$PROGRAM")/.." && pwd)"
RADIOSIM="${RADIOSIM:-$(dirname "$SETTINGS_ROOT")/tools/radiosim/radiosim}"
SETUP="$SETTINGS_ROOT/language/mysetup.ini"
MEMORY="$SETTINGS_ROOT/virtual-radio.bin"
PORT_NUMBER=16

if [[ ! -x "$RADIOSIM" ]]; then
    echo "The simulated radio is not built: $RADIOSIM" >&2
    exit 1
fi

# The value of KEY in SECTION of an INI file (names compare without case).
ini_get() {
    local file="$1" section="$2" key="$3"
    [[ -f "$file" ]] || return 0
    awk -v section="$section" -v key="$key" '
        { sub(/\r$/, "") }
        /^[ \t]*\[/ { name = $0; gsub(/^[ \t]*\[|\][ \t]*$/, "", name); inside = tolower(name) == tolower(section); next }
        inside && index($0, "=") {
            k = substr($0, 1, index($0, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
            if (tolower(k) == tolower(key)) { print substr($0, index($0, "=") + 1); exit }
        }' "$file"
}

# Sets KEY in SECTION of an INI file, keeping everything else and its CR LF
# line ends; the section is added when missing. An empty value leaves the
# port with its default device.
ini_set() {
    local file="$1" section="$2" key="$3" value="$4"
    mkdir -p "$(dirname "$file")"
    touch "$file"
    local temporary
    temporary="$(mktemp "$file.XXXXXX")"
    awk -v section="$section" -v key="$key" -v value="$value" '
        function put() { print key "=" value "\r"; done = 1 }
        { sub(/\r$/, "") }
        /^[ \t]*\[/ {
            if (inside && !done) put()
            name = $0; gsub(/^[ \t]*\[|\][ \t]*$/, "", name); inside = tolower(name) == tolower(section)
            print $0 "\r"; next
        }
        inside && index($0, "=") {
            k = substr($0, 1, index($0, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
            if (tolower(k) == tolower(key)) { if (!done) put(); next }
        }
        { print $0 "\r" }
        END {
            if (!done) { if (!inside) print "[" section "]\r"; put() }
        }' "$file" >"$temporary"
    mv "$temporary" "$file"
}

coproc RADIO { exec "$RADIOSIM" --memory "$MEMORY" --save "$@"; }
RADIO_PROCESS=$RADIO_PID
SAVED_PORT="$(ini_get "$SETUP" language comPort)"
SAVED_DEVICE="$(ini_get "$SETUP" ports "$PORT_NUMBER")"

stop_radio() {
    kill "$RADIO_PROCESS" 2>/dev/null || true
    wait "$RADIO_PROCESS" 2>/dev/null || true
    # Put the port back unless the user chose another one meanwhile.
    if [[ "$(ini_get "$SETUP" language comPort)" == "$PORT_NUMBER" ]]; then
        ini_set "$SETUP" language comPort "${SAVED_PORT:-1}"
    fi
    ini_set "$SETUP" ports "$PORT_NUMBER" "$SAVED_DEVICE"
}
trap stop_radio EXIT

# The first line radiosim prints is its terminal; it is ready then.
if ! read -r -t 10 DEVICE <&"${RADIO[0]}" || [[ -z "$DEVICE" ]]; then
    echo "The simulated radio did not start." >&2
    exit 1
fi
ini_set "$SETUP" ports "$PORT_NUMBER" "$DEVICE"
ini_set "$SETUP" language comPort "$PORT_NUMBER"
echo "Simulated radio on $DEVICE as port $PORT_NUMBER (memory: $MEMORY)"

status=0
"$PROGRAM" || status=$?
exit "$status"
