#!/usr/bin/env bash
# Cross-builds the libraries Quodra needs on 64-bit Windows from Debian's source packages,
# after installing the Debian packages the Windows build and its tests need.
#
# Each library has a recipe in deps/<name>.sh (its source package, the libraries it needs and
# its build) and may have patches in patches/<name>-*.patch. It is built into
#   ${QUODRA_WIN_CACHE:-/var/cache/quodra-win}/<name>-<key>
# where <key> is a hash of the recipe, its patches, the toolchain file and the keys of the
# libraries it needs: a changed recipe rebuilds, an unchanged one is reused. A folder counts
# as built only once its stamp (<name>-<key>.done) is written, which happens last; a
# half-finished one is removed and built again. Two runs at once share the work: each
# library and the sysroot are built under a lock of their own. The libraries are then gathered (hard links)
# into one sysroot folder, sysroot-<key of all>, whose path is the last line printed.
#
# usage: build-deps.sh             installs, builds what is missing, prints the sysroot
#        build-deps.sh --cli       the same for the command line and its tests only (no Qt)
#        build-deps.sh --packages  only installs the Debian packages
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
CACHE=${QUODRA_WIN_CACHE:-/var/cache/quodra-win}
TOOLCHAIN=$ROOT/cmake/toolchain-mingw64.cmake
JOBS=${JOBS:-$(nproc)}
COMPONENTS=(pcre2 googletest qtbase libsodium libzip curl qscintilla)

PACKAGES=(
  # the cross compiler and its tools; zlib for libzip
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  # building the libraries from Debian's sources
  cmake ninja-build make pkg-config dpkg-dev patch perl autoconf automake libtool
  # Qt's build tools of the same version run on the host; the boost headers serve both sides
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n libqscintilla2-qt6-l10n
  libboost-dev
  # the icons drawn to PNG for Windows, the installer, the update archive, the tests
  librsvg2-bin nsis zip unzip minisign wine64 xvfb xauth xclip xdotool imagemagick
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

# apt-get update, waiting while another apt run holds the lists (a shared machine).
apt_update() {
  local try
  for try in $(seq 1 60); do
    $SUDO apt-get update -qq >&2 && return 0
    sleep 5
  done
  return 1
}

install_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt_update
  $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >&2
}

# Source packages need deb-src entries: one file of ours, copied from the existing entries
# with the type changed, added for this run and removed afterwards.
SRCLIST_DIR=/etc/apt/sources.list.d
SRCLIST_ADDED=""
add_deb_src() {
  [ -n "$SRCLIST_ADDED" ] && return 0
  if [ -f $SRCLIST_DIR/debian.sources ]; then
    SRCLIST_ADDED=$SRCLIST_DIR/quodra-win-src-$$.sources
    sed 's/^Types: deb$/Types: deb-src/' $SRCLIST_DIR/debian.sources | $SUDO tee "$SRCLIST_ADDED" >/dev/null
  else
    SRCLIST_ADDED=$SRCLIST_DIR/quodra-win-src-$$.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee "$SRCLIST_ADDED" >/dev/null
  fi
  apt_update
}
remove_deb_src() {
  if [ -n "$SRCLIST_ADDED" ]; then
    $SUDO rm -f "$SRCLIST_ADDED"
    SRCLIST_ADDED=""
    apt_update || true
  fi
}

log() { echo "[$(date +%T)] $*" >&2; }

# Downloads a source package (name=version) once into $CACHE/src; sets DSC to its .dsc. When the
# archive no longer has that version, the suite's current one is taken (and said so).
fetch_source() {
  local package=$1 name=${1%%=*} version=${1#*=}
  local dsc=$CACHE/src/${name}_${version#*:}.dsc
  if [ ! -f "$dsc.fetched" ]; then
    add_deb_src
    mkdir -p "$CACHE/src"
    if ! (cd "$CACHE/src" && apt-get source --download-only -qq "$package" >&2); then
      log "source $package is not in the archive; taking the current $name"
      (cd "$CACHE/src" && apt-get source --download-only -qq "$name" >&2)
      dsc=$(ls -t "$CACHE/src/${name}_"*.dsc | head -n 1)
    fi
    touch "$dsc.fetched"
  fi
  DSC=$dsc
}

recipe_field() { sed -n "s/^$2=\"\{0,1\}\([^\"]*\)\"\{0,1\}$/\1/p" "$HERE/deps/$1.sh"; }

declare -A KEY PREFIX_OF
compute_keys() {
  local c d
  for c in "${COMPONENTS[@]}"; do
    KEY[$c]=$({
      cat "$TOOLCHAIN" "$HERE/deps/$c.sh"
      cat "$HERE/patches/$c"-*.patch 2>/dev/null || true
      for d in $(recipe_field "$c" DEPENDS); do echo "${KEY[$d]}"; done
    } | sha256sum | cut -c1-16)
    PREFIX_OF[$c]=$CACHE/$c-${KEY[$c]}
  done
}

build_component() {
  local c=$1 prefix=${PREFIX_OF[$1]} lock
  [ -f "$prefix.done" ] && return 0
  exec {lock}>"$prefix.lock"
  flock "$lock"
  build_component_locked "$c" "$prefix"
  local status=$?
  exec {lock}>&-
  return $status
}

build_component_locked() {
  local c=$1 prefix=$2
  [ -f "$prefix.done" ] && return 0
  local d
  for d in $(recipe_field "$c" DEPENDS); do
    [ -f "${PREFIX_OF[$d]}.done" ] || { log "$c is not built: $d is missing"; return 1; }
  done
  local package dsc work=$CACHE/work/$c-${KEY[$c]} logfile=$CACHE/logs/$c-${KEY[$c]}.log
  package=$(recipe_field "$c" SOURCE)
  fetch_source "$package"
  dsc=$DSC
  log "building $c ($package) into $prefix; log: $logfile"
  rm -rf "$prefix" "$work"
  mkdir -p "$work/build" "$CACHE/logs"
  local t0=$SECONDS
  (
    set -euo pipefail
    exec >"$logfile" 2>&1
    dpkg-source --no-check -x "$dsc" "$work/src"
    for p in "$HERE/patches/$c"-*.patch; do
      [ -f "$p" ] && patch -d "$work/src" -p1 <"$p"
    done
    export SRC=$work/src PREFIX=$prefix TOOLCHAIN JOBS
    for d in $(recipe_field "$c" DEPENDS); do export "PREFIX_$d=${PREFIX_OF[$d]}"; done
    unset QUODRA_WIN_SYSROOT
    # shellcheck source=/dev/null
    source "$HERE/deps/$c.sh"
    cd "$work/build"
    build
  ) || {
    log "building $c failed; the end of $logfile:"
    tail -n 30 "$logfile" >&2
    return 1
  }
  rm -rf "$work"
  touch "$prefix.done"
  log "built $c in $((SECONDS - t0)) s"
}

# One folder with every library, as the toolchain file expects it.
gather_sysroot() {
  local all c
  all=$(for c in "${COMPONENTS[@]}"; do echo "$c ${KEY[$c]}"; done | sha256sum | cut -c1-16)
  SYSROOT=$CACHE/sysroot-$all
  [ -f "$SYSROOT.done" ] && return 0
  exec 9>"$SYSROOT.lock"
  flock 9
  [ -f "$SYSROOT.done" ] && return 0
  rm -rf "$SYSROOT"
  mkdir -p "$SYSROOT/include"
  for c in "${COMPONENTS[@]}"; do cp -alf "${PREFIX_OF[$c]}/." "$SYSROOT/"; done
  # pkg-config files name their own folder, not the library's.
  find "$SYSROOT/lib/pkgconfig" -name '*.pc' -exec sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' {} +
  # Boost is header-only here (Boost.Stacktrace): the host's headers serve.
  ln -sfn /usr/include/boost "$SYSROOT/include/boost"
  touch "$SYSROOT.done"
}

install_packages
case "${1:-}" in
--packages) exit 0 ;;
--cli) COMPONENTS=(pcre2 googletest) ;;
esac

$SUDO mkdir -p "$CACHE"
[ -w "$CACHE" ] || $SUDO chown "$(id -u):$(id -g)" "$CACHE"
trap remove_deb_src EXIT

compute_keys
# A failed library does not stop the others: a rerun then builds only what is missing.
failed=()
for c in "${COMPONENTS[@]}"; do build_component "$c" || failed+=("$c"); done
remove_deb_src
if [ ${#failed[@]} -gt 0 ]; then
  log "not built: ${failed[*]}"
  exit 1
fi
gather_sysroot
echo "$SYSROOT"
