# GoogleTest 1.12.1 with GoogleMock, static.
SOURCE=googletest=1.12.1-0.2
DEPENDS=""
build() {
  cmake -G Ninja -S "$SRC" -B . -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  ninja -j"$JOBS" install
}
