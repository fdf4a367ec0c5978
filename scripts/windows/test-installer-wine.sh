#!/usr/bin/env bash
# The installer in a fresh wine prefix: "/silent" installs without a question into the
# user's programs folder with a Start-menu entry; the installed programs run (the command
# line converts, the window comes up); installing again over it keeps the user's settings;
# the silent uninstaller removes the program, its entry and its uninstall key, and leaves
# the settings.
# usage (under xvfb-run): test-installer-wine.sh SETUP_EXE SYSROOT WINEPREFIX
set -uo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SETUP=$(realpath "$1") SYSROOT=$2 PREFIX=$3
rm -rf "$PREFIX"
RUN=("$HERE/wine-run.sh" "$SYSROOT" "$PREFIX")
# The installed programs must run with what was installed, not with the build's DLLs.
RUN_BARE=(env WINEPREFIX="$PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64)
WS=(env WINEPREFIX="$PREFIX" /usr/lib/wine/wineserver64)
KEY='HKCU\Software\VORBIX software\VORBIX Quodra 2020'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quodra'
WORK=$(mktemp -d)
trap 'kill $quodra 2>/dev/null; "${WS[@]}" -k 2>/dev/null; rm -rf "$WORK"' EXIT
quodra=
. "$HERE/test-lib.sh"

"${RUN[@]}" cmd /c exit 0 # makes the prefix
user_dir=$(ls -d "$PREFIX"/drive_c/users/* | grep -v /Public | head -n 1)
DIR=$user_dir/AppData/Local/Programs/Quodra
LINK=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quodra.lnk

# The exit status alone proves nothing (a 32-bit installer would end 0 having done nothing).
"${RUN_BARE[@]}" "$SETUP" /silent
"${WS[@]}" -w
for f in Quodra.exe quodra-convert.exe uninstall.exe SQLkeywords.txt Quodra.ini Historie.rtf Qt6Core.dll \
  platforms/qwindows.dll translations/qtbase_cs.qm; do
  [ -f "$DIR/$f" ] || fail "$f is not installed"
done
[ -f "$LINK" ] && pass "Start-menu entry" || fail "no Start-menu entry at $LINK"
"${RUN_BARE[@]}" reg query "$UNINSTALL" /v DisplayVersion 2>/dev/null | grep -q REG_SZ && pass "uninstall entry" ||
  fail "no uninstall entry"

printf '\357\273\277select a from t' >"$WORK/t.sql"
out=$("${RUN_BARE[@]}" "$DIR/quodra-convert.exe" "$WORK/t.sql")
[ "$out" = "'select a from t ';" ] && pass "the installed command line converts" ||
  fail "the installed quodra-convert printed [$out]"

STATE=$WORK/state.json
QUODRA_STATE_FILE="Z:${STATE//\//\\}" "${RUN_BARE[@]}" "$DIR/Quodra.exe" >/dev/null 2>&1 &
quodra=$!
if wait_for 120 grep -q '"engine":true' "$STATE"; then
  pass "the installed window comes up"
  echo quit >"$STATE.cmd"
  wait_for 60 bash -c "! kill -0 $quodra 2>/dev/null" || fail "the installed window did not close"
else
  fail "the installed window did not come up"
fi

# Settings survive an installation over the program (as the updater does it).
"${RUN_BARE[@]}" reg add "$KEY\\MainForm" /v actNastaveniPlusNaZacatek /t REG_SZ /d 1 /f >/dev/null 2>&1
"${RUN_BARE[@]}" "$SETUP" /silent
"${WS[@]}" -w
"${RUN_BARE[@]}" reg query "$KEY\\MainForm" /v actNastaveniPlusNaZacatek 2>/dev/null | grep -q 'REG_SZ\s*1' &&
  pass "settings kept over a new installation" || fail "settings lost by installing again"
[ -f "$DIR/Quodra.exe" ] || fail "Quodra.exe missing after installing again"

# The uninstaller returns at once and finishes from a copy of itself: wait for wine.
"${RUN_BARE[@]}" "$DIR/uninstall.exe" /S
"${WS[@]}" -w
[ -e "$DIR" ] && fail "$DIR is still there after uninstalling" || pass "the program is removed"
[ -e "$LINK" ] && fail "the Start-menu entry is still there" || pass "the Start-menu entry is removed"
"${RUN_BARE[@]}" reg query "$UNINSTALL" >/dev/null 2>&1 && fail "the uninstall entry is left" ||
  pass "the uninstall entry is removed"
"${RUN_BARE[@]}" reg query "$KEY\\MainForm" /v actNastaveniPlusNaZacatek 2>/dev/null | grep -q 'REG_SZ\s*1' &&
  pass "the uninstaller left the settings" || fail "the uninstaller removed the settings"

[ $failures -eq 0 ] && echo "PASS: the installer under wine" || echo "FAIL: $failures checks of the installer"
exit $((failures > 0))
