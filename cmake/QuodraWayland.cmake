# Client code of Wayland protocols, made by wayland-scanner at build time.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
enable_language(C)

# quodra_wayland_client_code(<out-var> <folder> <protocol.xml>...): for each protocol,
# <name>-client-protocol.h and <name>-protocol.c in <folder>; <out-var> lists them.
function(quodra_wayland_client_code out_var folder)
  file(MAKE_DIRECTORY ${folder})
  set(_files)
  foreach(_xml ${ARGN})
    get_filename_component(_name ${_xml} NAME_WE)
    add_custom_command(
      OUTPUT ${folder}/${_name}-client-protocol.h ${folder}/${_name}-protocol.c
      COMMAND ${WAYLAND_SCANNER} client-header ${_xml} ${folder}/${_name}-client-protocol.h
      COMMAND ${WAYLAND_SCANNER} private-code ${_xml} ${folder}/${_name}-protocol.c
      DEPENDS ${_xml}
      COMMENT "Generating the ${_name} client code")
    list(APPEND _files ${folder}/${_name}-client-protocol.h ${folder}/${_name}-protocol.c)
  endforeach()
  set(${out_var} ${_files} PARENT_SCOPE)
endfunction()
