# Compiles a text file of the source tree into the program as a C++ header.
#
# Included from a CMakeLists.txt, it defines
#   tresvane_embed_text(<target> <text file> <name>)
# which generates <name>.h (in the build tree, on <target>'s include path) holding
#   inline constexpr std::string_view <name>
# with the file's bytes exactly as they stand. The header is generated again whenever the text
# file changes.
#
# Run as a script (cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P EmbedText.cmake) it writes that
# header; this is what the build runs.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  # Every byte as a character constant: safe for any text, unlike a string literal that would need
  # its quotes, backslashes and trigraphs escaped.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  # Twenty bytes a line keeps the generated file readable in a compiler message.
  string(REPEAT "'[^']*'," 20 twenty)
  string(REGEX REPLACE "(${twenty})" "\\1\n    " bytes "${bytes}")
  get_filename_component(source_name "${INPUT}" NAME)
  file(WRITE "${OUTPUT}"
    "// Generated from ${source_name} at build time; edit the text file, not this one.\n"
    "#pragma once\n\n#include <cstddef>\n#include <string_view>\n\n"
    "namespace tresvane::embedded {\n\n"
    "inline constexpr char ${NAME}Bytes[] = {\n    ${bytes}'\\0'};\n"
    "inline constexpr std::string_view ${NAME}{${NAME}Bytes, ${size}};\n\n"
    "}  // namespace tresvane::embedded\n")
  return()
endif()

set(TRESVANE_EMBED_TEXT_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(tresvane_embed_text target text_file name)
  get_filename_component(input "${text_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/embedded")
  set(output "${folder}/${name}.h")
  file(MAKE_DIRECTORY "${folder}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}" "-DOUTPUT=${output}" "-DNAME=${name}"
            -P "${TRESVANE_EMBED_TEXT_SCRIPT}"
    DEPENDS "${input}" "${TRESVANE_EMBED_TEXT_SCRIPT}"
    COMMENT "Embedding ${text_file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${folder}")
endfunction()
