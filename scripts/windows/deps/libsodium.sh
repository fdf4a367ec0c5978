# libsodium 1.0.18, static. Debian's source has no generated configure (autoreconf).
# Static use on Windows needs SODIUM_STATIC, which the .pc file does not carry.
SOURCE=libsodium=1.0.18-1+deb12u1
DEPENDS=""
build() {
  (cd "$SRC" && autoreconf -fi)
  "$SRC/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix --prefix="$PREFIX" \
    --disable-shared --enable-static
  make -j"$JOBS"
  make install
  sed -i 's|^Cflags: -I${includedir}$|Cflags: -I${includedir} -DSODIUM_STATIC|' "$PREFIX/lib/pkgconfig/libsodium.pc"
  grep -q SODIUM_STATIC "$PREFIX/lib/pkgconfig/libsodium.pc"
}
