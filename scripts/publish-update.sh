#!/usr/bin/env bash
# Writes the signed update descriptor for one release archive and signs both files
# with the publisher's minisign key. The descriptor binds the archive by its SHA-256
# and size, so no other signed archive (an older release) can stand in for it.
#
#   scripts/publish-update.sh -s quodra.key [-o verzeini30.txt] [-d yyyy-mm-dd] \
#       ARCHIVE VERSION URL
#
# ARCHIVE is the zip whose first entry is the installer (any archive: Linux or
# Windows), VERSION its a.b.c.d version, URL where it will be downloaded from. The
# date defaults to today. Upload the four files: the archive, the descriptor and the
# two ".minisig" signatures beside them. minisign asks for the key's password.
set -euo pipefail

usage() {
    sed -n '6,7p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

key=""
out="verzeini30.txt"
date="$(date +%Y-%m-%d)"
while getopts "s:o:d:" opt; do
    case "$opt" in
    s) key="$OPTARG" ;;
    o) out="$OPTARG" ;;
    d) date="$OPTARG" ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 3 ] && [ -n "$key" ] || usage
archive="$1" version="$2" url="$3"

[ -f "$archive" ] || { echo "publish-update: no archive '$archive'" >&2; exit 1; }
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    { echo "publish-update: the version must read a.b.c.d, not '$version'" >&2; exit 1; }
[[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
    { echo "publish-update: the date must read yyyy-mm-dd, not '$date'" >&2; exit 1; }

if command -v sha256sum >/dev/null; then
    sha256="$(sha256sum -b "$archive" | cut -d' ' -f1)"
else
    sha256="$(shasum -a 256 -b "$archive" | cut -d' ' -f1)"
fi
size="$(wc -c <"$archive" | tr -d ' ')"

printf '[Settings]\r\nExternalVersion=%s\r\nHttpExternalFile=%s\r\nDatum=%s\r\nSHA256=%s\r\nSize=%s\r\n' \
    "$version" "$url" "$date" "$sha256" "$size" >"$out"

minisign -S -s "$key" -m "$archive" -t "Quodra $version archive"
minisign -S -s "$key" -m "$out" -t "Quodra $version descriptor"
echo "publish-update: upload $archive, $out and their .minisig files" >&2
