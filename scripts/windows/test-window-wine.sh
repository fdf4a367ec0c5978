#!/usr/bin/env bash
# Quodra.exe under wine on a virtual X server, driven as a user:
# - SQL copied by another X client (xclip) while another Windows window is active reaches
#   the window and becomes Delphi code; Ctrl+C in the Delphi editor puts that code on the
#   clipboard, and later copies are still converted;
# - an option changed in the window is in the registry after closing (wine reg query), under
#   HKCU\Software\VORBIX software\VORBIX Quodra 2020 with MainForm, Settings and
#   Settings\SplitterBottom;
# - a screenshot of the window is saved.
# The program's state probe (QUODRA_STATE_FILE) reports the window; every step waits for
# the state, the clipboard or the process, with a deadline.
# usage (under xvfb-run): test-window-wine.sh BIN SYSROOT WINEPREFIX SCREENSHOT
set -uo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BIN=$(realpath "$1") SYSROOT=$2 PREFIX=$(realpath -m "$3") SCREENSHOT=$(realpath -m "$4")
RUN=("$HERE/wine-run.sh" "$SYSROOT" "$PREFIX")
WORK=$(mktemp -d)
STATE=$WORK/state.json
KEY='HKCU\Software\VORBIX software\VORBIX Quodra 2020'
quodra= other=
. "$HERE/test-lib.sh"
state_has() { grep -qF -- "$1" "$STATE" 2>/dev/null; }
clipboard_has() { xclip -o -selection clipboard 2>/dev/null | grep -qF -- "$1"; }
cleanup() {
  kill "$quodra" "$other" 2>/dev/null
  WINEPREFIX=$PREFIX /usr/lib/wine/wineserver64 -k 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A fresh registry for this run: the options start at their defaults.
"${RUN[@]}" reg delete "$KEY" /f >/dev/null 2>&1
export QUODRA_STATE_FILE="Z:${STATE//\//\\}"
"${RUN[@]}" "$BIN/Quodra.exe" >"$WORK/quodra.log" 2>&1 &
quodra=$!
if ! wait_for 120 state_has '"engine":true'; then
  fail "the window did not come up"; cat "$WORK/quodra.log"; exit 1
fi
pass "the window is up (platform $(grep -o '"platform":"[^"]*"' "$STATE"))"

# Another Windows program takes the activation: a copy made while Quodra is the active
# window would count as made inside it.
"${RUN[@]}" notepad >/dev/null 2>&1 &
other=$!
wait_for 60 state_has '"active":false' && pass "Quodra is in the background" || fail "Quodra stayed the active window"

printf 'SELECT name, price\nFROM items\nWHERE price > :limit' | xclip -selection clipboard
if wait_for 60 state_has "'SELECT name, price ' +"; then
  pass "SQL copied by another program became Delphi code"
else
  fail "no conversion of the copied SQL"; cat "$STATE"; echo
fi
wait_for 10 state_has 'Ve schránce je [b]SQL' && pass "the info strip names SQL" ||
  fail "the info strip: $(grep -o '"label":"[^"]*"' "$STATE")"
# A second copy replaces the results.
printf 'SELECT id, total\nFROM orders\nWHERE total > :minimum' | xclip -selection clipboard
wait_for 60 state_has "'SELECT id, total ' +" || fail "a second copy was not converted"

# Ctrl+C in the Delphi editor: the code goes to the clipboard, and stays unconverted.
echo copy-delphi >"$STATE.cmd"
if wait_for 30 clipboard_has "'FROM orders ' +"; then
  pass "the Delphi code is on the clipboard"
else
  fail "the Delphi editor's copy did not reach the clipboard: $(xclip -o -selection clipboard 2>&1 | head -c 200)"
fi
# Clipboard changes are handled in order: a copy made after the own one is converted.
printf 'SELECT id, price\nFROM goods\nWHERE price > :maximum' | xclip -selection clipboard
wait_for 60 state_has "'SELECT id, price ' +" || fail "the copy after the own one was not converted"
state_has 'Ve schránce je [b]SQL' && pass "a copy after the own one is converted" ||
  fail "after the own copy: $(grep -o '"label":"[^"]*"' "$STATE")"

# An option changed in the window, then the window closed.
echo "trigger actNastaveniPlusNaZacatek" >"$STATE.cmd"
wait_for 10 state_has '"actNastaveniPlusNaZacatek":true' || fail "the option did not change"
import -window root "$SCREENSHOT" 2>/dev/null && pass "screenshot $SCREENSHOT" || fail "no screenshot"
echo quit >"$STATE.cmd"
wait_for 60 bash -c "! kill -0 $quodra 2>/dev/null" && pass "the window closed" || fail "the window did not close"
wait "$quodra"
status=$?
[ $status -eq 0 ] || fail "Quodra.exe ended with status $status"

query() { "${RUN[@]}" reg query "$KEY\\$1" 2>/dev/null | tr -d '\r'; }
main=$(query MainForm)
echo "$main" | grep -Eq 'actNastaveniPlusNaZacatek\s+REG_SZ\s+1$' && pass "MainForm holds the changed option" ||
  fail "MainForm in the registry: $main"
echo "$main" | grep -Eq 'actNastaveniRozpoznavatSQL\s+REG_SZ\s+1$' && pass "MainForm holds the other options" ||
  fail "MainForm lacks actNastaveniRozpoznavatSQL"
settings=$(query Settings)
echo "$settings" | grep -Eq 'REG_SZ\s+-?[0-9]+$' && pass "Settings holds the placement as decimal texts" ||
  fail "Settings in the registry: $settings"
query 'Settings\SplitterBottom' | grep -Eq 'REG_SZ\s+-?[0-9]+$' && pass "Settings\\SplitterBottom holds the splitter" ||
  fail "no Settings\\SplitterBottom"

[ $failures -eq 0 ] && echo "PASS: the window under wine" || echo "FAIL: $failures checks of the window under wine"
exit $((failures > 0))
