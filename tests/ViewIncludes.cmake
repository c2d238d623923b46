# Fails when a unit of src/gui or web/ includes the glyph canvas, the writer or the glyph checks
# itself: views show the glyph sheet. The document and the writer job hand the sheet its canvas.
# Usage: cmake -DSOURCE_DIR=... -P ViewIncludes.cmake
file(GLOB units ${SOURCE_DIR}/src/gui/*.h ${SOURCE_DIR}/src/gui/*.cpp ${SOURCE_DIR}/web/*.h
  ${SOURCE_DIR}/web/*.cpp)
set(faults "")
foreach(unit IN LISTS units)
  get_filename_component(name ${unit} NAME_WE)
  if(name STREQUAL "Document" OR name STREQUAL "WriteJob")
    continue()
  endif()
  file(STRINGS ${unit} lines
    REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](GlyphCanvas|Writer|GlyphCheck|SizedFace|GlyphCache)\\.h[\">]")
  foreach(line IN LISTS lines)
    string(APPEND faults "\n  ${unit}: ${line}")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "views include what only the glyph sheet may use:${faults}")
endif()
message(STATUS "no view includes the canvas, the writer or the checks")
