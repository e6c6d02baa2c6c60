# SPDX-License-Identifier: MIT
# Writes a C++ source whose function FUNCTION (declared in HEADER) answers the text of INPUT, so
# that a text file can be built into the program and stay the one place it is written.
# Run as: cmake -DINPUT=... -DOUTPUT=... -DHEADER=... -DFUNCTION=... -P EmbedText.cmake
file(READ "${INPUT}" text)
set(delimiter "fdm")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string end )${delimiter}\"")
endif()
get_filename_component(source_name "${INPUT}" NAME)
set(content "// Generated from ${source_name} at build time; edit that file instead.\n")
string(APPEND content "#include \"${HEADER}\"\n\n")
string(APPEND content "std::string_view ${FUNCTION}() {\n")
string(APPEND content "    static constexpr char text[] = R\"${delimiter}(${text})${delimiter}\";\n")
string(APPEND content "    return {text, sizeof text - 1};\n}\n")
file(WRITE "${OUTPUT}" "${content}")
