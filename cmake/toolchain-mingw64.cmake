# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
# QUODRA_WIN_SYSROOT (a cache variable or the environment variable of that name) names the
# folder holding the cross-built libraries; scripts/windows/build-deps.sh makes it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR /usr/bin/${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT QUODRA_WIN_SYSROOT AND DEFINED ENV{QUODRA_WIN_SYSROOT})
  set(QUODRA_WIN_SYSROOT "$ENV{QUODRA_WIN_SYSROOT}")
endif()
if(QUODRA_WIN_SYSROOT)
  set(QUODRA_WIN_SYSROOT "${QUODRA_WIN_SYSROOT}" CACHE PATH "Cross-built libraries for Windows")
endif()
# try_compile projects read this file again: hand the folder on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUODRA_WIN_SYSROOT)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${QUODRA_WIN_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the Windows .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${QUODRA_WIN_SYSROOT}/lib/pkgconfig:/usr/${_mingw}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# A cross-built Qt runs its build tools (moc, rcc, uic) from Debian's own Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
