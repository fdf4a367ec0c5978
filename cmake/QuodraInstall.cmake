# Installation where Linux expects things, and the Debian package built from it
# (`make package`). The programs look for their data files beside themselves first,
# then in ../share/quodra/ relative to themselves, which is where this puts them.
include(GNUInstallDirs)

set(QUODRA_APP_ID "example.vorbix.Quodra" CACHE STRING "Desktop application id (desktop entry, icon, metainfo)")
set(QUODRA_RELEASE_DATE "2026-12-12" CACHE STRING "Date of this release in the AppStream metainfo")
set(QUODRA_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quodra)

file(RELATIVE_PATH _quodra_data_from_bin
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QUODRA_INSTALL_DATA_DIR})
if(NOT _quodra_data_from_bin STREQUAL "../share/quodra")
  message(WARNING "The data files go to ${QUODRA_INSTALL_DATA_DIR}, which the installed programs "
                  "do not look in (they expect ../share/quodra beside ${CMAKE_INSTALL_BINDIR})")
endif()

install(TARGETS quodra-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUODRA_DATA_DIR}/SQLkeywords.txt DESTINATION ${QUODRA_INSTALL_DATA_DIR})
# The converter's manual page, compressed as Debian's policy asks.
find_program(QUODRA_GZIP gzip REQUIRED)
set(_quodra_man ${CMAKE_BINARY_DIR}/data/quodra-convert.1.gz)
add_custom_command(OUTPUT ${_quodra_man}
  COMMAND ${QUODRA_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/data/man/quodra-convert.1 > ${_quodra_man}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/man/quodra-convert.1)
add_custom_target(quodra_man ALL DEPENDS ${_quodra_man})
install(FILES ${_quodra_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(QUODRA_DESKTOP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop)
configure_file(${QUODRA_DESKTOP_DIR}/${QUODRA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${QUODRA_APP_ID}.metainfo.xml @ONLY)

if(QUODRA_BUILD_GUI)
  install(TARGETS Quodra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUODRA_DATA_DIR}/Quodra.ini ${QUODRA_DATA_DIR}/Historie.rtf
          DESTINATION ${QUODRA_INSTALL_DATA_DIR})
  install(FILES ${QUODRA_DESKTOP_DIR}/${QUODRA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUODRA_DESKTOP_DIR}/${QUODRA_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_BINARY_DIR}/data/${QUODRA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The package's copyright file in Debian's machine-readable format, with the licence
# statement the About dialog shows; the years run to the release's.
string(SUBSTRING "${QUODRA_RELEASE_DATE}" 0 4 QUODRA_RELEASE_YEAR)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/copyright.in ${CMAKE_BINARY_DIR}/data/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quodra)

# The Debian package. dpkg-shlibdeps works out the library dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quodra)
set(CPACK_PACKAGE_VENDOR "${QUODRA_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns SQL on the clipboard into Delphi and C# code and back")
set(CPACK_PACKAGE_DESCRIPTION "Quodra watches the clipboard and converts SQL into Delphi and C# \
string-building code, and such code back into SQL. quodra-convert does the same on the command line.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUODRA_SUPPORT_URL}")
set(CPACK_PACKAGE_CONTACT "${QUODRA_COPYRIGHT_HOLDER} <quodra@vorbix.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them, and welcome but not required:
# the native Wayland platform plugin, the Czech texts of Qt's dialogs and the editor, and
# xdg-open, through which the help commands open web pages and the change history.
# (The SVG icon plugins come with libqt6svg6, which the program links.)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, libqscintilla2-qt6-l10n, xdg-utils")
include(CPack)
