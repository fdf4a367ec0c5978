#!/usr/bin/env bash
# Quodra.exe under wine on a virtual X server, driven as a user:
# - SQL copied by another X client (xclip) while another Windows window is active reaches
#   the window and becomes Delphi code; Ctrl+C in the Delphi editor puts that code on the
#   clipboard without converting it again, and later copies are still converted;
# - a second Quodra.exe ends at once and brings the running window forward;
# - "Spouštět po přihlášení" writes the user's Run entry, and switched off removes it;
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
quodra= other= other2=
. "$HERE/test-lib.sh"
state_has() { grep -qF -- "$1" "$STATE" 2>/dev/null; }
clipboard_has() { xclip -o -selection clipboard 2>/dev/null | grep -qF -- "$1"; }
cleanup() {
  kill "$quodra" "$other" "$other2" 2>/dev/null
  WINEPREFIX=$PREFIX /usr/lib/wine/wineserver64 -k 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A fresh registry and history for this run: the options start at their defaults.
"${RUN[@]}" reg delete "$KEY" /f >/dev/null 2>&1
HISTORY=$(ls -d "$PREFIX"/drive_c/users/* | grep -v /Public | head -n 1)/AppData/Local/VORBIX\ software/Quodra/historie.json
rm -f "$HISTORY"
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

# A second start (the user starts Quodra again from the menu) ends at once and brings the
# running window, in the background behind notepad, forward.
env -u QUODRA_STATE_FILE "${RUN[@]}" "$BIN/Quodra.exe" >/dev/null 2>&1 &
second=$!
if wait_for 60 bash -c "! kill -0 $second 2>/dev/null"; then
  wait "$second" && pass "a second Quodra.exe ends at once" || fail "the second Quodra.exe ended with a failure"
else
  fail "a second Quodra.exe runs on"
  kill "$second"
fi
wait_for 30 state_has '"active":true' && pass "the running window came forward" ||
  fail "the running window stayed in the background"

# Ctrl+C in the Delphi editor of the active window: the code goes to the clipboard and is
# not converted again, neither now nor once another program is active (the history of
# conversions, checked after closing, holds no conversion of Delphi code).
echo copy-delphi >"$STATE.cmd"
if wait_for 30 clipboard_has "'FROM orders ' +"; then
  pass "the Delphi code is on the clipboard"
else
  fail "the Delphi editor's copy did not reach the clipboard: $(xclip -o -selection clipboard 2>&1 | head -c 200)"
fi
"${RUN[@]}" notepad >/dev/null 2>&1 &
other2=$!
wait_for 60 state_has '"active":false' || fail "Quodra stayed the active window after the own copy"
# Clipboard changes are handled in order: a copy made after the own one is converted.
printf 'SELECT id, price\nFROM goods\nWHERE price > :maximum' | xclip -selection clipboard
wait_for 60 state_has "'SELECT id, price ' +" || fail "the copy after the own one was not converted"
state_has 'Ve schránce je [b]SQL' && pass "a copy after the own one is converted" ||
  fail "after the own copy: $(grep -o '"label":"[^"]*"' "$STATE")"

# "Spouštět po přihlášení": the user's Run entry starts the program, quoted, at login.
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
run_entry() { "${RUN[@]}" reg query "$RUN_KEY" /v Quodra 2>/dev/null | tr -d '\r' | grep Quodra; }
expected="\"Z:${BIN//\//\\}\\Quodra.exe\" --login"
echo "trigger actNastaveniSpoustetPoPrihlaseni" >"$STATE.cmd"
wait_for 30 state_has '"actNastaveniSpoustetPoPrihlaseni":true' || fail "the login option did not switch on"
if run_entry | grep -qF -- "REG_SZ    $expected"; then
  pass "the Run entry starts $expected"
else
  fail "the Run entry: [$(run_entry)], not $expected"
fi
echo "trigger actNastaveniSpoustetPoPrihlaseni" >"$STATE.cmd"
wait_for 30 state_has '"actNastaveniSpoustetPoPrihlaseni":false' || fail "the login option did not switch off"
[ -z "$(run_entry)" ] && pass "switched off, the Run entry is removed" || fail "the Run entry is left: $(run_entry)"

# An option changed in the window, then the window closed.
echo "trigger actNastaveniPlusNaZacatek" >"$STATE.cmd"
wait_for 10 state_has '"actNastaveniPlusNaZacatek":true' || fail "the option did not change"
# The screenshot shows the window alone: notepad ends, Quodra comes forward.
kill "$other" "$other2" 2>/dev/null
wait_for 60 bash -c "! kill -0 $other 2>/dev/null && ! kill -0 $other2 2>/dev/null" || fail "notepad did not end"
echo activate >"$STATE.cmd"
wait_for 30 state_has '"active":true' || fail "Quodra did not come forward for the screenshot"
import -window root "$SCREENSHOT" 2>/dev/null && pass "screenshot $SCREENSHOT" || fail "no screenshot"
echo quit >"$STATE.cmd"
wait_for 60 bash -c "! kill -0 $quodra 2>/dev/null" && pass "the window closed" || fail "the window did not close"
wait "$quodra"
status=$?
[ $status -eq 0 ] || fail "Quodra.exe ended with status $status"

# Every conversion of this run is in the history: three of SQL, none of Quodra's own code.
kinds=$(python3 -c 'import json, sys; print(" ".join(e["kind"] for e in json.load(open(sys.argv[1]))["entries"]))' \
  "$HISTORY" 2>&1)
[ "$kinds" = "SQL SQL SQL" ] && pass "the copy from Quodra's own editor was not converted" ||
  fail "the conversions of this run: [$kinds], not three of SQL"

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
