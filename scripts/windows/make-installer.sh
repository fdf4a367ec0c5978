#!/usr/bin/env bash
# The installer and the update archive from a Windows build's bin/ folder:
#   OUT/Quodra-VERSION-setup.exe   (NSIS, Quodra.nsi)
#   OUT/Quodra-VERSION-update.zip  (its first and only entry is the installer)
# (build.sh signs the archive when a key is given.) PROGRAM, when given, is installed as
# Quodra.exe instead of BIN's (the update test's newer release).
# usage: make-installer.sh BIN OUT VERSION ICON [PROGRAM]
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BIN=$1 OUT=$2 VERSION=$3 ICON=$4 PROGRAM=${5:-$1/Quodra.exe}
STAGE=$OUT/installer/stage
SETUP=Quodra-$VERSION-setup.exe
ZIP=Quodra-$VERSION-update.zip

# What a user needs, stripped: the programs, their DLLs and plugins, the data files.
rm -rf "$STAGE"
mkdir -p "$STAGE"
cp "$PROGRAM" "$STAGE/Quodra.exe"
cp "$BIN"/quodra-convert.exe "$BIN"/*.dll "$STAGE/"
cp "$BIN"/SQLkeywords.txt "$BIN"/Quodra.ini "$BIN"/Historie.rtf "$STAGE/"
cp -r "$BIN"/platforms "$BIN"/styles "$BIN"/translations "$STAGE/"
find "$STAGE" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# QUODRA_NSIS_FAST=1 (tests): zlib instead of LZMA, a larger file made in a fraction of the time.
fast=()
[ -n "${QUODRA_NSIS_FAST:-}" ] && fast=(-DCOMPRESSOR=zlib)
makensis -V2 "${fast[@]}" -DSTAGE="$STAGE" -DVERSION="$VERSION" -DOUTFILE="$OUT/$SETUP" -DICON="$ICON" "$HERE/Quodra.nsi"

rm -f "$OUT/$ZIP" "$OUT/$ZIP.minisig"
(cd "$OUT" && zip -q -X "$ZIP" "$SETUP")
