# PCRE2 10.42, static, 8- and 16-bit code units, with JIT. (The security suite's newer
# source may be missing from the archive; the main suite's 10.42-1 is there.)
SOURCE=pcre2=10.42-1
DEPENDS=""
build() {
  "$SRC/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix --prefix="$PREFIX" \
    --disable-shared --enable-static --enable-pcre2-16 --enable-jit
  make -j"$JOBS" libpcre2-8.la libpcre2-16.la
  make install-libLTLIBRARIES install-includeHEADERS install-nodist_includeHEADERS install-pkgconfigDATA
}
