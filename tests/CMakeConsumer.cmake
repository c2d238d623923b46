# Builds a tiny firmware project against a fresh install of Raskelt and checks that its font
# table is made, compiled and made again when the project, the font or a string changes:
#   cmake -DBUILD_DIR=... -DWORK=... -DFIXTURES=... -DGENERATOR=... -P CMakeConsumer.cmake
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
set(source "${WORK}/firmware")
set(build "${WORK}/build")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The table's symbol as the built library defines it.
function(check_symbol symbol)
  run("nm" nm "${build}/libfonts.a")
  if(NOT output MATCHES "[DdRr] ${symbol}\n")
    message(FATAL_ERROR "libfonts.a does not define ${symbol}:\n${output}")
  endif()
endfunction()

run("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
if(NOT EXISTS "${prefix}/lib/cmake/Raskelt/RaskeltConfigVersion.cmake")
  message(FATAL_ERROR "not installed: lib/cmake/Raskelt/RaskeltConfigVersion.cmake")
endif()

file(WRITE "${source}/CMakeLists.txt" [[
cmake_minimum_required(VERSION 3.25)
project(Firmware LANGUAGES C)
find_package(Raskelt 1 REQUIRED)
add_library(fonts STATIC)
raskelt_add_font(fonts PROJECT fonts/pfont.json)
]])
file(COPY "${FIXTURES}/raskelt-test-12.bdf" DESTINATION "${source}/fonts")
file(WRITE "${source}/fonts/pfont.json" [[
{
  "font-file": "raskelt-test-12.bdf",
  "range": "0x41-0x42",
  "storage": "root",
  "output": "out/pfont.c"
}
]])

run("configure" "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${GENERATOR}"
  "-DCMAKE_PREFIX_PATH=${prefix}")
run("first build" "${CMAKE_COMMAND}" --build "${build}")
check_symbol(pfont)
file(READ "${build}/pfont.c" table)
string(FIND "${table}" "// Range  : 0x41..0x42" found)
if(found EQUAL -1)
  message(FATAL_ERROR "pfont.c is not the project's table:\n${table}")
endif()
if(EXISTS "${source}/fonts/out")
  message(FATAL_ERROR "the build wrote into the source tree")
endif()

run("unchanged build" "${CMAKE_COMMAND}" --build "${build}")
if(output MATCHES "Generating")
  message(FATAL_ERROR "an unchanged project made the table again:\n${output}")
endif()

file(WRITE "${source}/fonts/pfont.json" [[
{
  "font-file": "raskelt-test-12.bdf",
  "range": "0x41-0x43",
  "storage": "root",
  "symbol": "qfont",
  "output": "out/pfont.c"
}
]])
run("build after the project changed" "${CMAKE_COMMAND}" --build "${build}")
check_symbol(qfont)

# Another font under the same name: the table follows it.
file(COPY_FILE "${FIXTURES}/raskelt-tall-17.bdf" "${source}/fonts/raskelt-test-12.bdf")
run("build after the font changed" "${CMAKE_COMMAND}" --build "${build}")
file(READ "${build}/pfont.c" table)
string(FIND "${table}" "// Height : 17 Pixels" found)
if(found EQUAL -1)
  message(FATAL_ERROR "pfont.c does not follow the new font:\n${table}")
endif()

# A fallback file is read too: replacing it makes the table again, leaving it alone does not.
file(COPY_FILE "${FIXTURES}/raskelt-symbols-12.bdf" "${source}/fonts/fallback.bdf")
file(WRITE "${source}/fonts/pfont.json" [[
{
  "font-file": "raskelt-test-12.bdf",
  "range": "0x41-0x43",
  "storage": "root",
  "fallback-file": ["fallback.bdf"],
  "output": "out/pfont.c"
}
]])
run("build with a fallback" "${CMAKE_COMMAND}" --build "${build}")
run("unchanged build with a fallback" "${CMAKE_COMMAND}" --build "${build}")
if(output MATCHES "Generating")
  message(FATAL_ERROR "an unchanged fallback made the table again:\n${output}")
endif()
file(COPY_FILE "${FIXTURES}/raskelt-clip-8.bdf" "${source}/fonts/fallback.bdf")
run("build after the fallback changed" "${CMAKE_COMMAND}" --build "${build}")
if(NOT output MATCHES "Generating font table pfont.c")
  message(FATAL_ERROR "a changed fallback file kept the old table:\n${output}")
endif()

# The firmware's strings: the header holds them encoded for the table, and editing a string makes
# the header again. The table, the picture and the header are the targets of one dependency rule.
file(COPY_FILE "${FIXTURES}/raskelt-test-12.bdf" "${source}/fonts/raskelt-test-12.bdf")
file(WRITE "${source}/CMakeLists.txt" [[
cmake_minimum_required(VERSION 3.25)
project(Firmware LANGUAGES C)
find_package(Raskelt 1 REQUIRED)
add_library(fonts STATIC ui.c)
raskelt_add_font(fonts PROJECT fonts/pfont.json STRINGS ui.txt HEADER ui.h)
]])
file(WRITE "${source}/ui.c" [[
#include "ui.h"
const char *greeting(void) { return GREETING; }
]])
file(WRITE "${source}/fonts/pfont.json" [[
{
  "font-file": "raskelt-test-12.bdf",
  "range": "0x20-0x7F",
  "storage": "root",
  "output": "out/pfont.c",
  "preview": "out/pfont.png"
}
]])
file(WRITE "${source}/ui.txt" "GREETING = AW\n")
run("build with strings" "${CMAKE_COMMAND}" --build "${build}")
file(READ "${build}/ui.h" header)
string(FIND "${header}" "#define GREETING \"AW\"" found)
if(found EQUAL -1)
  message(FATAL_ERROR "ui.h does not hold the string:\n${header}")
endif()
run("unchanged build with strings" "${CMAKE_COMMAND}" --build "${build}")
if(output MATCHES "Generating")
  message(FATAL_ERROR "unchanged strings made the table again:\n${output}")
endif()
# The euro sign is not in the range 0x20..0x7F: it takes 0x7F.
file(WRITE "${source}/ui.txt" "GREETING = A€W\n")
run("build after a string changed" "${CMAKE_COMMAND}" --build "${build}")
if(NOT EXISTS "${build}/pfont.png")
  message(FATAL_ERROR "the picture was not written beside the table")
endif()
file(READ "${build}/ui.h" header)
string(FIND "${header}" "#define GREETING \"A\\x7FW\"" found)
string(FIND "${header}" "#define PFONT_CH_EURO_SIGN 0x7F" macro)
if(found EQUAL -1 OR macro EQUAL -1)
  message(FATAL_ERROR "ui.h does not follow the edited string:\n${header}")
endif()
# The firmware's own source compiled against the header.
run("nm" nm "${build}/libfonts.a")
if(NOT output MATCHES "T greeting\n")
  message(FATAL_ERROR "ui.c was not compiled against ui.h:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
