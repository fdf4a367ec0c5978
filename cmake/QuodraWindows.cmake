# What a Windows build needs beyond the sources: version resources, the icons as PNG
# (Debian's archive has no Qt Svg source to cross-build, so the SVG icons are drawn to PNG
# on the build host), and the run time copied beside the programs so that bin/ runs as it is.

find_program(QUODRA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUODRA_MAGICK convert REQUIRED)
set(QUODRA_WINDOWS_SCRIPTS ${PROJECT_SOURCE_DIR}/scripts/windows)

# Tests (and GoogleTest's discovery) run the programs under wine, in a prefix of this build.
set(QUODRA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUODRA_WINDOWS_SCRIPTS}/wine-run.sh ${QUODRA_WIN_SYSROOT} ${QUODRA_WINE_PREFIX})
endif()
# The command line under wine, for the tests that run it as a program.
file(WRITE ${CMAKE_BINARY_DIR}/quodra-convert-wine
     "#!/bin/sh\nexec '${QUODRA_WINDOWS_SCRIPTS}/wine-run.sh' '${QUODRA_WIN_SYSROOT}' '${QUODRA_WINE_PREFIX}' "
     "'${CMAKE_BINARY_DIR}/bin/quodra-convert.exe' \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/quodra-convert-wine PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program's icon (the window icon drawn at the sizes Windows asks for), made once here.
set(QUODRA_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/Quodra.ico)
set(_app_svg ${PROJECT_SOURCE_DIR}/app/icons/app.svg)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_app_svg})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/windows)
set(_ico_parts)
foreach(size 16 24 32 48 64 256)
  set(_png ${CMAKE_BINARY_DIR}/windows/app-${size}.png)
  execute_process(COMMAND ${QUODRA_RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${_app_svg}
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND _ico_parts ${_png})
endforeach()
execute_process(COMMAND ${QUODRA_MAGICK} ${_ico_parts} ${QUODRA_WINDOWS_ICON} COMMAND_ERROR_IS_FATAL ANY)

# Adds the version resource to an executable: aDescription is its FileDescription.
# Options: WITH_ICON adds the program's icon; FILE name.exe names the file it describes
# (default: the target's name); VERSION a.b.c.d replaces the project's version.
function(quodra_version_resource target description)
  cmake_parse_arguments(RC "WITH_ICON" "FILE;VERSION" "" ${ARGN})
  if(NOT RC_FILE)
    set(RC_FILE ${target}.exe)
  endif()
  if(NOT RC_VERSION)
    set(RC_VERSION ${PROJECT_VERSION})
  endif()
  string(REPLACE "." ";" _parts ${RC_VERSION})
  list(GET _parts 0 QUODRA_RC_MAJOR)
  list(GET _parts 1 QUODRA_RC_MINOR)
  list(GET _parts 2 QUODRA_RC_PATCH)
  list(GET _parts 3 QUODRA_RC_TWEAK)
  set(QUODRA_RC_VERSION ${RC_VERSION})
  get_filename_component(QUODRA_RC_NAME ${RC_FILE} NAME_WE)
  set(QUODRA_RC_FILE ${RC_FILE})
  set(QUODRA_RC_DESCRIPTION "${description}")
  set(QUODRA_RC_ICON "")
  if(RC_WITH_ICON)
    set(QUODRA_RC_ICON "1 ICON \"${QUODRA_WINDOWS_ICON}\"")
  endif()
  # A build number other than 0 marks a beta.
  if(QUODRA_RC_TWEAK GREATER 0)
    set(QUODRA_RC_FLAGS VS_FF_PRERELEASE)
  else()
    set(QUODRA_RC_FLAGS 0)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/QuodraVersion.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()

# A resource file with every SVG of aQrc drawn to PNG under the same name, so that the
# code and the designer files name the same resources on every platform (Qt reads an
# image by its content when its name's suffix has no reader). Added to target.
function(quodra_png_resources target qrc)
  get_filename_component(_qrc_dir ${qrc} DIRECTORY)
  file(READ ${qrc} _text)
  string(REGEX MATCHALL "<file>[^<]+</file>" _entries "${_text}")
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/png-icons)
  file(MAKE_DIRECTORY ${_out})
  set(_rcc "<RCC><qresource prefix=\"/\">\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qrc})
  foreach(entry ${_entries})
    string(REGEX REPLACE "</?file>" "" _name "${entry}")
    set(_source ${_qrc_dir}/${_name})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_source})
    if(_name MATCHES "\\.svg$")
      # Twice the designed size: sharp at 200 % and when scaled down.
      string(REGEX REPLACE "\\.svg$" ".png" _png_name "${_name}")
      set(_png ${_out}/${_png_name})
      get_filename_component(_png_dir ${_png} DIRECTORY)
      file(MAKE_DIRECTORY ${_png_dir})
      execute_process(COMMAND ${QUODRA_RSVG_CONVERT} --zoom 2 -o ${_png} ${_source} COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND _rcc "  <file alias=\"${_name}\">${_png}</file>\n")
    else()
      string(APPEND _rcc "  <file alias=\"${_name}\">${_source}</file>\n")
    endif()
  endforeach()
  string(APPEND _rcc "</qresource></RCC>\n")
  get_filename_component(_qrc_name ${qrc} NAME)
  file(WRITE ${_out}/${_qrc_name}.in "${_rcc}")
  configure_file(${_out}/${_qrc_name}.in ${_out}/${_qrc_name} COPYONLY)
  target_sources(${target} PRIVATE ${_out}/${_qrc_name})
endfunction()

# Once the programs are built: the DLLs they need (found through their imports, from the
# cross-built libraries and the compiler's run time), Qt's plugins, and Qt's and
# QScintilla's Czech texts go beside them.
function(quodra_windows_runtime)
  add_custom_target(windows_runtime ALL
    COMMAND ${QUODRA_WINDOWS_SCRIPTS}/copy-runtime.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${QUODRA_WIN_SYSROOT}
    COMMENT "Copying the run time beside the Windows programs" VERBATIM)
  add_dependencies(windows_runtime quodra-convert)
  if(NOT TARGET Quodra)
    return()
  endif()
  add_dependencies(windows_runtime Quodra)
  # The installer and the update archive whose first entry it is.
  set(_setup ${CMAKE_BINARY_DIR}/Quodra-${PROJECT_VERSION}-setup.exe)
  set(_zip ${CMAKE_BINARY_DIR}/Quodra-${PROJECT_VERSION}-update.zip)
  add_custom_command(OUTPUT ${_setup} ${_zip}
    COMMAND ${QUODRA_WINDOWS_SCRIPTS}/make-installer.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${CMAKE_BINARY_DIR}
            ${PROJECT_VERSION} ${QUODRA_WINDOWS_ICON}
    DEPENDS Quodra quodra-convert windows_runtime ${QUODRA_WINDOWS_SCRIPTS}/Quodra.nsi
            ${QUODRA_WINDOWS_SCRIPTS}/make-installer.sh
    COMMENT "Building the installer Quodra-${PROJECT_VERSION}-setup.exe" VERBATIM)
  add_custom_target(windows_installer ALL DEPENDS ${_setup} ${_zip})

  # The update test installs this build and updates it to a newer release: the same
  # program built again with the next version in its resource, as next-version/Quodra.exe.
  # Its version (the next patch release) is written beside it for the test.
  math(EXPR _next_patch "${PROJECT_VERSION_PATCH} + 1")
  set(_next ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${_next_patch}.0)
  file(WRITE ${CMAKE_BINARY_DIR}/next-version/VERSION "${_next}\n")
  get_target_property(_dir Quodra SOURCE_DIR)
  get_target_property(_sources Quodra SOURCES)
  list(FILTER _sources EXCLUDE REGEX "\\.rc$")
  list(TRANSFORM _sources PREPEND ${_dir}/ REGEX "^[^/]")
  add_executable(QuodraNextVersion WIN32 ${_sources})
  get_target_property(_libraries Quodra LINK_LIBRARIES)
  target_link_libraries(QuodraNextVersion PRIVATE ${_libraries})
  set_target_properties(QuodraNextVersion PROPERTIES OUTPUT_NAME Quodra
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/next-version)
  quodra_version_resource(QuodraNextVersion "Quodra" WITH_ICON FILE Quodra.exe
                          VERSION ${_next})
endfunction()
