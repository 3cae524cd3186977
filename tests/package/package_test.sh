#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack, unpacked with
# dpkg-deb -x into a temporary root and run from there with a home of its
# own. The programs must work, keep the user's settings only in the user's
# data folder and leave the unpacked tree exactly as it was; the desktop
# entry, the AppStream data and the manual pages must pass their validators.
# Exits 77 (skipped) when a packaging tool is missing.
set -euo pipefail
BUILD="$1"
CPACK="${2:-cpack}"

for tool in "$CPACK" dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli groff file; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The package, made beside the build rather than in it.
if ! "$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1; then
    cat "$WORK/cpack.log"
    fail "cpack could not make the package"
fi
debs=("$WORK"/out/krv26t_*.deb)
[[ -f "${debs[0]}" ]] || fail "no krv26t_*.deb was made"
DEB="${debs[0]}"
field() { dpkg-deb -f "$DEB" "$1"; }
[[ "$(field Section)" == hamradio ]] || fail "section is '$(field Section)'"
[[ "$(field Depends)" == *libqt6widgets6* ]] || fail "dependencies not computed: '$(field Depends)'"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "no maintainer or description"
VERSION="$(field Version)"

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
LIB="$ROOT/usr/lib/krv26t"
for path in \
    "$LIB/Version.ini" "$LIB/language/mysetup.ini" "$LIB/settings-per-user" \
    "$LIB/Z100/krv26t" "$LIB/Z100/krv26t-cli" "$LIB/Z100/Init/KRV26T_1.dat" \
    "$LIB/Z100/language/english.ini" "$LIB/Z100/language/chinese.ini" \
    "$LIB/Z100/Workstations.ini" \
    "$ROOT/usr/bin/krv26t-radiosim" \
    "$ROOT/usr/share/applications/org.krv26t.krv26t.desktop" \
    "$ROOT/usr/share/metainfo/org.krv26t.krv26t.metainfo.xml" \
    "$ROOT/usr/share/icons/hicolor/scalable/apps/org.krv26t.krv26t.svg" \
    "$ROOT/usr/share/man/man1/krv26t.1.gz" "$ROOT/usr/share/man/man1/krv26t-cli.1.gz" \
    "$ROOT/usr/share/man/man1/krv26t-radiosim.1.gz"; do
    [[ -f "$path" ]] || fail "the package lacks ${path#"$ROOT"}"
done
for size in 48 256; do
    icon="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/org.krv26t.krv26t.png"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$icon")"
done
for program in krv26t krv26t-cli; do
    [[ "$(readlink -f "$ROOT/usr/bin/$program")" == "$LIB/Z100/$program" ]] ||
        fail "bin/$program does not lead to the program folder"
done

snapshot() {
    cd "$ROOT" && find . -printf '%p %y %m %s %l\n' | sort && find . -type f -exec md5sum {} + | sort
}
BEFORE="$(snapshot)"

# The unpacked programs, with XDG_DATA_HOME and then with the default under HOME.
mkdir -p "$WORK/home" "$WORK/data" "$WORK/files"
cd "$WORK/files"
as_user() { env HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" "$@"; }
as_user "$ROOT/usr/bin/krv26t-cli" new shop.dat || fail "krv26t-cli new"
[[ "$(stat -c %s shop.dat)" == 10958 ]] || fail "new made no codeplug"
as_user "$ROOT/usr/bin/krv26t-cli" show shop.dat >shown.txt || fail "krv26t-cli show"
grep -q "476" shown.txt || fail "show printed no channel table"
[[ -f "$WORK/data/krv26t/language/mysetup.ini" ]] || fail "no per-user mysetup.ini"
cmp -s "$WORK/data/krv26t/language/mysetup.ini" "$LIB/language/mysetup.ini" ||
    fail "the per-user mysetup.ini is not the installed default"
[[ -z "$(find "$WORK/home" -mindepth 1)" ]] || fail "wrote into HOME although XDG_DATA_HOME is set"
env -u XDG_DATA_HOME HOME="$WORK/home" "$ROOT/usr/bin/krv26t-cli" show shop.dat >/dev/null ||
    fail "krv26t-cli show without XDG_DATA_HOME"
[[ -f "$WORK/home/.local/share/krv26t/language/mysetup.ini" ]] ||
    fail "no mysetup.ini in ~/.local/share/krv26t"

# The desktop program writes its settings at start-up: mysetup.ini, then
# Setting.ini and BatchFun.ini. Wait (at most 20 s) for the last of them.
USER_DIR="$WORK/data/krv26t"
as_user QT_QPA_PLATFORM=offscreen "$ROOT/usr/bin/krv26t" >"$WORK/krv26t.log" 2>&1 &
desktop=$!
for _ in $(seq 200); do
    [[ -f "$USER_DIR/Z100/BatchFun.ini" ]] && break
    kill -0 "$desktop" 2>/dev/null || break
    sleep 0.1
done
kill "$desktop" 2>/dev/null || true
wait "$desktop" 2>/dev/null || true
[[ -f "$USER_DIR/Z100/Setting.ini" && -f "$USER_DIR/Z100/BatchFun.ini" ]] || {
    cat "$WORK/krv26t.log" >&2
    fail "the desktop program made no per-user Setting.ini and BatchFun.ini"
}
grep -q "^IsFirstRun=0" "$USER_DIR/language/mysetup.ini" ||
    fail "the desktop program did not record its first start per user"

for program in krv26t krv26t-cli; do
    banner="$(as_user "$ROOT/usr/bin/$program" --version)" || fail "$program --version"
    [[ "$banner" == "$program V1.00 (build $VERSION)" ]] || fail "$program --version: '$banner'"
done
as_user "$ROOT/usr/bin/krv26t-radiosim" --help >/dev/null || fail "krv26t-radiosim --help"

[[ "$(snapshot)" == "$BEFORE" ]] || {
    diff <(echo "$BEFORE") <(snapshot) >&2 || true
    fail "running the programs changed the unpacked tree"
}

# Every command the tool offers has its section in krv26t-cli(1).
commands="$("$ROOT/usr/bin/krv26t-cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF {print $1}')"
[[ -n "$commands" ]] || fail "krv26t-cli --help lists no commands"
page="$(zcat "$ROOT/usr/share/man/man1/krv26t-cli.1.gz")"
for command in $commands; do
    grep -q "^\.SS \"$command[ \"]" <<<"$page" ||
        fail "krv26t-cli(1) does not describe the command '$command' (add a .SS block under COMMANDS)"
done

# Validators: a failure prints what they found.
desktop-file-validate "$ROOT/usr/share/applications/org.krv26t.krv26t.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.krv26t.krv26t.metainfo.xml" ||
    fail "appstreamcli validate"
for page in "$ROOT"/usr/share/man/man1/*.1.gz; do
    warnings="$(zcat "$page" | groff -ww -man -z 2>&1)"
    if command -v man >/dev/null; then
        warnings+="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    fi
    [[ -z "$warnings" ]] || fail "$(basename "$page"): $warnings"
done
echo "package $(basename "$DEB") passed"
