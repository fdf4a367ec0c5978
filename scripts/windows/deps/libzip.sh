# libzip 1.7.3, static, Windows' own crypto (bcrypt), zlib from libz-mingw-w64-dev.
# Static use needs ZIP_STATIC and the private libraries in the .pc file.
SOURCE=libzip=1.7.3-1
DEPENDS=""
build() {
  cmake -G Ninja -S "$SRC" -B . -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=ON -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  ninja -j"$JOBS" install
  sed -i 's|^Cflags: -I${includedir}$|Cflags: -I${includedir} -DZIP_STATIC|; s|^Libs: *-L${libdir} -lzip$|Libs: -L${libdir} -lzip -ladvapi32 -lbcrypt -lz|' \
    "$PREFIX/lib/pkgconfig/libzip.pc"
  grep -q ZIP_STATIC "$PREFIX/lib/pkgconfig/libzip.pc"
  grep -q lbcrypt "$PREFIX/lib/pkgconfig/libzip.pc"
}
