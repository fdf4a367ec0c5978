#!/usr/bin/env bash
# Puts beside the Windows programs in BIN what they need to run from that folder: the
# DLLs they import (followed from DLL to DLL; found among the cross-built libraries and
# the compiler's run time, the system's own DLLs are left out), Qt's windows platform
# plugin and style, and the Czech texts of Qt's dialogs and of the editor.
# (windeployqt does not exist for a cross-built Qt.)
# usage: copy-runtime.sh BIN SYSROOT
set -euo pipefail
BIN=$1 SYSROOT=$2
OBJDUMP=x86_64-w64-mingw32-objdump
SEARCH=("$SYSROOT/bin" "$SYSROOT/lib" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)

copy_if_different() {
  mkdir -p "$2"
  cmp -s "$1" "$2/$(basename "$1")" || cp "$1" "$2/"
}

# (A build without the window has no Qt.)
if [ -d "$SYSROOT/plugins" ]; then
  copy_if_different "$SYSROOT/plugins/platforms/qwindows.dll" "$BIN/platforms"
  copy_if_different "$SYSROOT/plugins/styles/qwindowsvistastyle.dll" "$BIN/styles"
fi
for qm in qtbase_cs qtbase_en qscintilla_cs; do
  [ -f "/usr/share/qt6/translations/$qm.qm" ] && copy_if_different "/usr/share/qt6/translations/$qm.qm" "$BIN/translations"
done

find_dll() {
  local dir
  for dir in "${SEARCH[@]}"; do
    if [ -f "$dir/$1" ]; then
      echo "$dir/$1"
      return 0
    fi
  done
  return 1
}

# Every import of every program and DLL, until nothing new turns up.
declare -A seen
queue=("$BIN"/*.exe "$BIN"/platforms/*.dll "$BIN"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  [ -f "$file" ] || continue
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    if found=$(find_dll "$dll"); then
      copy_if_different "$found" "$BIN"
      queue+=("$BIN/$dll")
    fi
  done < <("$OBJDUMP" -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
