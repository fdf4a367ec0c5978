#!/usr/bin/env bash
# The update end to end under wine, as a user meets it: this build's installer is installed
# with "/silent" into a fresh wine prefix; a newer release (the same program built with the
# next version, next-version/ of the build) is published as the publisher does it
# (make-installer.sh, then publish-update.sh signing the archive and the descriptor with a
# throwaway minisign key) and served from 127.0.0.1. The installed Quodra.exe, trusting
# that key, offers the newer version after its start, downloads and verifies the archive,
# unpacks it into the user's private update folder and starts the installer from there
# with "/silent"; the user closes Quodra, and afterwards the newer version is installed:
# the uninstall entry and the installed program's version resource name it, and the
# installed program shows it in its status bar.
# usage (under xvfb-run): test-update-wine.sh SETUP_EXE BIN NEXT_DIR ICON SYSROOT WINEPREFIX
set -uo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
SETUP=$(realpath "$1") BIN=$(realpath "$2") NEXT_DIR=$(realpath "$3") ICON=$(realpath "$4") SYSROOT=$5
PREFIX=$(realpath -m "$6")
NEXT=$(cat "$NEXT_DIR/VERSION")
CURRENT=$(basename "$SETUP" | sed 's/^Quodra-\(.*\)-setup\.exe$/\1/')
rm -rf "$PREFIX"
RUN=("$HERE/wine-run.sh" "$SYSROOT" "$PREFIX")
# The installed program runs with what was installed, not with the build's DLLs.
RUN_BARE=(env WINEPREFIX="$PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64)
WS=(env WINEPREFIX="$PREFIX" /usr/lib/wine/wineserver64)
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quodra'
WORK=$(mktemp -d)
STATE=$WORK/state.json
server= quodra=
cleanup() {
  kill $quodra $server 2>/dev/null
  "${WS[@]}" -k 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$HERE/test-lib.sh"
state_has() { grep -qF -- "$1" "$STATE" 2>/dev/null; }
served() { curl -s "http://127.0.0.1:$port/log" | grep -q "^GET $1 "; }
installer_running() { pgrep -f "Quodra-$NEXT-setup\.exe" >/dev/null; }
# The four-part version in the version resource of a Windows program (VS_FIXEDFILEINFO).
file_version() {
  python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"\xbd\x04\xef\xfe")
ms, ls = struct.unpack_from("<II", data, at + 8) if at >= 0 else (0, 0)
print("%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF) if at >= 0 else "none")
EOF
}
installed_version() { "${RUN_BARE[@]}" reg query "$UNINSTALL" /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '/DisplayVersion/ {print $3}'; }

"${RUN[@]}" cmd /c exit 0 # makes the prefix
user_dir=$(ls -d "$PREFIX"/drive_c/users/* | grep -v /Public | head -n 1)
DIR=$user_dir/AppData/Local/Programs/Quodra

# This build, installed as a user installs it.
"${RUN_BARE[@]}" "$SETUP" /silent
"${WS[@]}" -w
[ "$(installed_version)" = "$CURRENT" ] || { fail "version $CURRENT is not installed: [$(installed_version)]"; exit 1; }

# The newer release, published with a throwaway key and served from 127.0.0.1.
mkdir -p "$WORK/www"
QUODRA_NSIS_FAST=1 "$HERE/make-installer.sh" "$BIN" "$WORK/next" "$NEXT" "$ICON" "$NEXT_DIR/Quodra.exe" ||
  { fail "no installer of version $NEXT"; exit 1; }
mv "$WORK/next/Quodra-$NEXT-update.zip" "$WORK/www/"
minisign -G -W -p "$WORK/test.pub" -s "$WORK/test.key" >/dev/null </dev/null || { fail "no test key"; exit 1; }
python3 "$ROOT/tests/common/test_server.py" "$WORK/www" >"$WORK/port" 2>"$WORK/server.log" &
server=$!
wait_for 60 grep -q '^[0-9]' "$WORK/port" || { fail "the test server did not start"; exit 1; }
port=$(head -n 1 "$WORK/port")
(cd "$WORK/www" && "$ROOT/scripts/publish-update.sh" -s "$WORK/test.key" -o verzeini30.txt \
  "Quodra-$NEXT-update.zip" "$NEXT" "http://127.0.0.1:$port/Quodra-$NEXT-update.zip" </dev/null 2>/dev/null >&2) ||
  { fail "publish-update.sh failed"; exit 1; }

# The installed Quodra trusts the test key and asks the test server. The state probe
# answers the question with its default button, Yes, as a user pressing Enter would.
QUODRA_UPDATE_URL="http://127.0.0.1:$port/verzeini30.txt" QUODRA_UPDATE_PUBLIC_KEY="$(tail -n 1 "$WORK/test.pub")" \
  QUODRA_STATE_FILE="Z:${STATE//\//\\}" "${RUN_BARE[@]}" "$DIR/Quodra.exe" >"$WORK/quodra.log" 2>&1 &
quodra=$!
wait_for 120 state_has '"engine":true' || { fail "the installed window did not come up"; cat "$WORK/quodra.log"; ls -la "$WORK"; exit 1; }
state_has "\"status\":\"Verze: $CURRENT\"" && pass "the installed program shows version $CURRENT" ||
  fail "status bar: $(grep -o '"status":"[^"]*"' "$STATE")"
if wait_for 120 state_has "Na webu je novější verze $NEXT. Chcete ji nyní stáhnout a nainstalovat?"; then
  pass "version $NEXT is offered after the start"
else
  fail "no offer of version $NEXT: $(grep -o '"dialogs":[^]]*]' "$STATE")"
  echo "requests: $(curl -s "http://127.0.0.1:$port/log")"; grep -av fixme "$WORK/quodra.log"; exit 1
fi
wait_for 120 served "/Quodra-$NEXT-update.zip.minisig" && pass "the archive and its signature were fetched" ||
  fail "the archive's signature was never fetched: $(curl -s "http://127.0.0.1:$port/log")"
if wait_for 120 installer_running; then
  pass "the installer was started from the update folder"
else
  fail "the installer was not started: $(grep -o '"dialogs":[^]]*]' "$STATE")"; exit 1
fi
# The installer waits for the running program to end before it replaces it: the user
# closes Quodra.
echo quit >"$STATE.cmd"
wait_for 120 bash -c "! kill -0 $quodra 2>/dev/null" && pass "Quodra closed" || fail "Quodra did not close"
if wait_for 180 bash -c '! pgrep -f "Quodra-'"$NEXT"'-setup\.exe" >/dev/null'; then
  pass "the installer has ended"
else
  fail "the installer did not end"
fi
"${WS[@]}" -w

[ "$(installed_version)" = "$NEXT" ] && pass "the uninstall entry names version $NEXT" ||
  fail "the uninstall entry names [$(installed_version)], not $NEXT"
version=$(file_version "$DIR/Quodra.exe")
[ "$version" = "$NEXT" ] && pass "the installed Quodra.exe is version $NEXT" ||
  fail "the installed Quodra.exe is version $version"
rm -f "$STATE"
QUODRA_STATE_FILE="Z:${STATE//\//\\}" "${RUN_BARE[@]}" "$DIR/Quodra.exe" >"$WORK/quodra.log" 2>&1 &
quodra=$!
if wait_for 120 state_has '"engine":true'; then
  state_has "\"status\":\"Verze: $NEXT\"" && pass "the updated program shows version $NEXT" ||
    fail "after the update the status bar reads $(grep -o '"status":"[^"]*"' "$STATE")"
  echo quit >"$STATE.cmd"
  wait_for 60 bash -c "! kill -0 $quodra 2>/dev/null" || fail "the updated window did not close"
else
  fail "the updated program did not come up"
fi

[ $failures -eq 0 ] && echo "PASS: the update under wine" || echo "FAIL: $failures checks of the update"
exit $((failures > 0))
