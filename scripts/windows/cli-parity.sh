#!/usr/bin/env bash
# The Linux and the Windows command line give the same bytes: every shared test text
# (the engine's corpora and real SQL) under several option sets, as a file argument and,
# for a few, on standard input; the exit status must match too. The Windows runs go
# through one batch file in one wine session (a wine start per run would cost seconds).
# usage: cli-parity.sh LINUX_QUODRA_CONVERT WINDOWS_BUILD
set -uo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
LINUX=$1 WIN=$(realpath "$2")
SYSROOT=$(sed -n 's/^QUODRA_WIN_SYSROOT:PATH=//p' "$WIN/CMakeCache.txt")
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
windows_path() { echo "Z:${1//\//\\}"; }
OPTION_SETS=(
  ""
  "--remove-comments --plus-at-start"
  "--kind sql --target csharp --style verbatim"
  "--kind sql --style lines --crlf"
  "--recognize-sql --classify"
  "--smart --kind csharp --recognize-sql"
)
mapfile -t INPUTS < <(find "$ROOT/tests/engine/corpus" "$ROOT/tests/engine/realsql" "$ROOT/tests/engine/reader/corpus" \
  -type f | sort)

# Each run: its name, then on Linux and in the batch the same options and input.
EXE=$(windows_path "$WIN/bin/quodra-convert.exe")
n=0
names=()
: >"$OUT/run.bat"
add_run() { # name, stdin file or "", options..., [input file]
  local name=$1 stdin=$2
  shift 2
  n=$((n + 1))
  names[$n]=$name
  local args=() line="\"$EXE\""
  for a in "$@"; do
    if [ -f "$a" ]; then line+=" \"$(windows_path "$a")\""; else line+=" $a"; fi
  done
  if [ -n "$stdin" ]; then
    line+=" <\"$(windows_path "$stdin")\""
    "$LINUX" "$@" <"$stdin" >"$OUT/$n.linux" 2>/dev/null
  else
    "$LINUX" "$@" </dev/null >"$OUT/$n.linux" 2>/dev/null
  fi
  echo $? >"$OUT/$n.linux-status"
  printf '%s >"%s" 2>NUL\r\necho %%ERRORLEVEL%%>"%s"\r\n' "$line" "$(windows_path "$OUT/$n.windows")" \
    "$(windows_path "$OUT/$n.windows-status")" >"$OUT/$n.bat"
  cat "$OUT/$n.bat" >>"$OUT/run.bat"
}
for input in "${INPUTS[@]}"; do
  for options in "${OPTION_SETS[@]}"; do
    # shellcheck disable=SC2086
    add_run "${input#"$ROOT"/} [$options]" "" $options "$input"
  done
done
# Code large enough to be lexed ahead on a thread of its own.
for language in csharp delphi; do
  for _ in $(seq 24); do cat "$ROOT/tests/engine/reader/corpus/$language.txt"; done >"$OUT/large-$language.txt"
  add_run "large $language code [--smart --kind $language]" "" --smart --kind $language "$OUT/large-$language.txt"
done
for input in "${INPUTS[@]:0:8}"; do
  add_run "${input#"$ROOT"/} on standard input" "$input" --remove-comments
done

"$HERE/wine-run.sh" "$SYSROOT" "$WIN/wineprefix" cmd /c "$(windows_path "$OUT/run.bat")" >/dev/null 2>&1

failures=0
for i in $(seq 1 $n); do
  linux=$(cat "$OUT/$i.linux-status")
  windows=$(tr -d ' \r\n' <"$OUT/$i.windows-status" 2>/dev/null)
  # 9009 is cmd's word that it could not start the program at all (now and then under
  # wine): the program never ran, so that one run is started again, and said.
  if [ "$windows" = 9009 ]; then
    echo "wine could not start ${names[$i]}; started once more"
    "$HERE/wine-run.sh" "$SYSROOT" "$WIN/wineprefix" cmd /c "$(windows_path "$OUT/$i.bat")" >/dev/null 2>&1
    windows=$(tr -d ' \r\n' <"$OUT/$i.windows-status" 2>/dev/null)
  fi
  if [ "$linux" != "$windows" ] || ! cmp -s "$OUT/$i.linux" "$OUT/$i.windows"; then
    echo "DIFFERENT: ${names[$i]} (exit $linux on Linux, ${windows:-none} on Windows)"
    failures=$((failures + 1))
  fi
done
echo "command-line parity: $n runs, $failures different"
[ $failures -eq 0 ]
