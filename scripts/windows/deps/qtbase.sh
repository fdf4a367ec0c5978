# Qt 6.4.2 base as DLLs: Core, Gui, Widgets, PrintSupport (QScintilla needs it), Test, the
# windows platform plugin and the vista style, with Qt's bundled zlib, PCRE2, libpng and
# HarfBuzz. No OpenGL, DBus, SQL, Network, Concurrent or Xml. The build tools (moc, rcc, uic)
# come from Debian's qt6-base-dev-tools of the same version.
# Debian's +dfsg source has no wintab: tablet events are off. Patches (patches/qtbase-*):
# DirectWrite code that only builds with Direct2D is kept out when Direct2D is off, and the
# windows plugin builds without OpenGL.
SOURCE=qt6-base=6.4.2+dfsg-10
DEPENDS=""
build() {
  cmake -G Ninja -S "$SRC" -B . -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_freetype=OFF -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
    -DFEATURE_pkg_config=OFF
  ninja -j"$JOBS"
  cmake --install .
  # qmake (QScintilla has only a .pro) needs the cross prefix of the compilers.
  echo 'CROSS_COMPILE = x86_64-w64-mingw32-' >>"$PREFIX/mkspecs/qdevice.pri"
}
