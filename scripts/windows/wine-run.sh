#!/usr/bin/env bash
# Runs a Windows program under wine64 in the wine prefix PREFIX (created on first use), with
# the cross-built libraries and the compiler's run time on its DLL path and Qt's plugins
# found. It is the build's CMAKE_CROSSCOMPILING_EMULATOR, so ctest and GoogleTest's test
# discovery start the test programs through it; its exit status is the program's.
# usage: wine-run.sh SYSROOT PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
SYSROOT=$1 PREFIX=$(realpath -m "$2")
shift 2
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || { echo "wine-run.sh: $WINE is missing (Debian package wine64)" >&2; exit 127; }
windows_path() { echo "Z:${1//\//\\}"; }

export WINEPREFIX=$PREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: wine would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
gcc_runtime=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | head -n 1)
export WINEPATH="$(windows_path "$SYSROOT/bin");$(windows_path "$gcc_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export QT_PLUGIN_PATH=$(windows_path "$SYSROOT/plugins")
# The locale gives wine its ANSI code page (1252 for C) and its charset for Unix names
# and arguments (UTF-8), whatever the machine's locale is.
export LC_ALL=C.UTF-8

# One prefix creation at a time; the others wait for it (ctest runs tests in parallel).
if [ ! -f "$PREFIX/.quodra-ready" ]; then
  mkdir -p "$(dirname "$PREFIX")"
  (
    flock 9
    if [ ! -f "$PREFIX/.quodra-ready" ]; then
      "$WINE" wineboot --init >/dev/null 2>&1 || true
      /usr/lib/wine/wineserver64 -w
      [ -f "$PREFIX/system.reg" ] || { echo "wine-run.sh: wineboot made no prefix in $PREFIX" >&2; exit 1; }
      touch "$PREFIX/.quodra-ready"
    fi
  ) 9>"$PREFIX.lock"
fi
exec "$WINE" "$@"
