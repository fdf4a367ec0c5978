#!/usr/bin/env bash
# make windows: the Windows build of Quodra, cross-compiled on Debian into build-win/:
#   build-win/bin/                      Quodra.exe, quodra-convert.exe and all they need
#   build-win/Quodra-<version>-setup.exe  the installer
#   build-win/Quodra-<version>-update.zip the update archive (.minisig beside it when
#                                        QUODRA_SIGNING_KEY names a minisign secret key)
# plus the engine's and the support's tests, run under wine by run-tests.sh.
# First the libraries, from the cache or built (build-deps.sh).
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${QUODRA_WIN_BUILD:-$ROOT/build-win}
JOBS=${JOBS:-$(nproc)}

# QUODRA_WIN_GUI=OFF: the command line and its tests only, without Qt and the libraries of
# the window (minutes instead of most of an hour on a fresh machine).
GUI=${QUODRA_WIN_GUI:-ON}
if [ "$GUI" = ON ]; then
  SYSROOT=$(bash "$HERE/build-deps.sh" | tail -n 1)
else
  SYSROOT=$(bash "$HERE/build-deps.sh" --cli | tail -n 1)
fi
[ -f "$SYSROOT.done" ] || { echo "build.sh: no libraries for Windows" >&2; exit 1; }

# -O2: GCC 12's -O3 warns falsely inside libstdc++ (-Wrestrict).
cmake -G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" \
  -DQUODRA_WIN_SYSROOT="$SYSROOT" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DQUODRA_BUILD_GUI="$GUI" -DQUODRA_BUILD_BENCH=OFF -DQUODRA_WERROR=ON ${QUODRA_WIN_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD" -j "$JOBS"

if [ -n "${QUODRA_SIGNING_KEY:-}" ]; then
  for zip in "$BUILD"/Quodra-*-update.zip; do
    minisign -S -s "$QUODRA_SIGNING_KEY" -m "$zip" <"${QUODRA_SIGNING_PASSWORD_FILE:-/dev/stdin}" >/dev/null
    echo "signed: $zip.minisig"
  done
fi
