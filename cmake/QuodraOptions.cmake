# One INTERFACE target with the language standard, the warnings and the common
# defines; every target of the project links it PRIVATE.
add_library(quodra_options INTERFACE)
add_library(Quodra::options ALIAS quodra_options)
target_compile_features(quodra_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(quodra_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>
  $<$<AND:$<BOOL:${QUODRA_WERROR}>,$<CXX_COMPILER_ID:GNU,Clang>>:-Werror>
  $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
target_compile_definitions(quodra_options INTERFACE
  QT_NO_FOREACH
  QT_USE_QSTRINGBUILDER
  $<$<PLATFORM_ID:Windows>:UNICODE _UNICODE NOMINMAX>)

# The asan preset turns this on; the flags travel with quodra_options, so they
# reach exactly the project's own targets.
if(QUODRA_SANITIZE)
  target_compile_options(quodra_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quodra_options INTERFACE -fsanitize=address,undefined)
endif()

# Generated header with the version and the configuration values.
configure_file(${CMAKE_CURRENT_LIST_DIR}/QuodraConfig.h.in
               ${CMAKE_BINARY_DIR}/generated/QuodraConfig.h @ONLY)
add_library(quodra_config INTERFACE)
add_library(Quodra::config ALIAS quodra_config)
target_include_directories(quodra_config INTERFACE ${CMAKE_BINARY_DIR}/generated)

# Copies the keyword list beside the executables in bin/. A build step of its
# own, so that a changed list reaches bin/ without relinking anything.
set(QUODRA_BIN_KEYWORDS ${CMAKE_BINARY_DIR}/bin/SQLkeywords.txt)
add_custom_command(OUTPUT ${QUODRA_BIN_KEYWORDS}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUODRA_DATA_DIR}/SQLkeywords.txt ${QUODRA_BIN_KEYWORDS}
  DEPENDS ${QUODRA_DATA_DIR}/SQLkeywords.txt)
add_custom_target(quodra_keywords DEPENDS ${QUODRA_BIN_KEYWORDS})
function(quodra_copy_data target)
  add_dependencies(${target} quodra_keywords)
endfunction()
