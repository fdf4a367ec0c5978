#!/usr/bin/env bash
# make test-windows: the Windows build's tests under wine. Fails (never skips) when wine
# is missing. Parts, each timed:
#   1. the engine's and the support's test programs, cross-built, through ctest (the build's
#      emulator is wine-run.sh, its wine prefix build-win/wineprefix);
#   2. the command line's contract: the Linux cli_tests driving quodra-convert.exe;
#   3. parity: the Linux and the Windows command line give the same bytes (cli-parity.sh);
#   4. with the window built: the installer (test-installer-wine.sh), the window driven
#      as a user (test-window-wine.sh) and the update from this version to the next
#      (test-update-wine.sh), each under a virtual X server.
# usage: run-tests.sh WINDOWS_BUILD LINUX_BUILD
set -uo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WIN=$(realpath "$1") LINUX=$(realpath "$2")
JOBS=${JOBS:-$(nproc)}
if [ ! -x /usr/lib/wine/wine64 ]; then
  echo "FAIL: wine64 is not installed (/usr/lib/wine/wine64); scripts/windows/build-deps.sh --packages installs it" >&2
  exit 1
fi
SYSROOT=$(sed -n 's/^QUODRA_WIN_SYSROOT:PATH=//p' "$WIN/CMakeCache.txt")
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WIN/CMakeCache.txt")
failed=()
part() { # name, command...
  local name=$1 t0=$SECONDS
  shift
  echo "== $name"
  if "$@"; then
    echo "== $name: passed in $((SECONDS - t0)) s"
  else
    echo "== $name: FAILED after $((SECONDS - t0)) s"
    failed+=("$name")
  fi
}

# Under a virtual X server: wine makes real windows only on a display, and the message
# box tests show real boxes (the Windows Qt has no offscreen platform).
XVFB=(xvfb-run -a -s "-screen 0 1280x800x24")
part "unit tests under wine" "${XVFB[@]}" ctest --test-dir "$WIN" -j "$JOBS" --output-on-failure --timeout 600

# Under wine /dev/zero is no device to refuse but endless bytes, and a memory limit set by
# ulimit stops wine itself: those two cases are Linux-only.
part "command-line contract under wine" env QUODRA_CONVERT_UNDER_TEST="$WIN/quodra-convert-wine" \
  "$LINUX/bin/cli_tests" --gtest_brief=1 \
  --gtest_filter=-CliTest.KeywordFileThatIsNoRegularFileIsRefused:CliTest.RunningOutOfMemoryIsReportedAsSuch:Table/CliContractTest.ConvertsAndExits/KeywordsFromDevice

part "command-line parity" "$HERE/cli-parity.sh" "$LINUX/bin/quodra-convert" "$WIN"

if [ -f "$WIN/bin/Quodra.exe" ]; then
  part "installer under wine" "${XVFB[@]}" "$HERE/test-installer-wine.sh" "$WIN/Quodra-$VERSION-setup.exe" \
    "$SYSROOT" "$WIN/wine-installer"
  part "window under wine" "${XVFB[@]}" "$HERE/test-window-wine.sh" "$WIN/bin" "$SYSROOT" "$WIN/wine-window" \
    "$WIN/screenshot-windows.png"
  part "update under wine" "${XVFB[@]}" "$HERE/test-update-wine.sh" "$WIN/Quodra-$VERSION-setup.exe" "$WIN/bin" \
    "$WIN/next-version" "$WIN/windows/Quodra.ico" "$SYSROOT" "$WIN/wine-update"
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "Windows tests FAILED: ${failed[*]}"
  exit 1
fi
echo "Windows tests passed"
