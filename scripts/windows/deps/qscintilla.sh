# QScintilla 2.13.3 as a DLL, built by the cross-built Qt's qmake (it has no CMake build),
# installed beside Qt first and then moved into a folder of its own.
SOURCE=qscintilla2=2.13.3+dfsg-3
DEPENDS="qtbase"
build() {
  local qt=$PREFIX_qtbase
  "$qt/bin/qmake" CONFIG+=release "$SRC/src/qscintilla.pro" \
    QMAKE_CC=x86_64-w64-mingw32-gcc-posix QMAKE_CXX=x86_64-w64-mingw32-g++-posix \
    QMAKE_LINK=x86_64-w64-mingw32-g++-posix QMAKE_LINK_C=x86_64-w64-mingw32-gcc-posix
  make -j"$JOBS" release
  make release-install INSTALL_ROOT="$PWD/stage"
  mkdir -p "$PREFIX"
  cp -a "$PWD/stage$qt/." "$PREFIX/"
  test -f "$PREFIX/lib/qscintilla2_qt6.dll"
}
