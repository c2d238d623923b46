# raskelt_add_font(<target> PROJECT <file.json> [OUTPUT <file.c>] [STRINGS <file>...]
#                  [HEADER <file.h>])
#
# Generates the font table that a Raskelt project describes at build time and adds it to the
# target's sources. The table is written into the build tree: to OUTPUT (relative to the current
# binary directory), else under the file name of the project's "output", else as <project>.c; a
# "preview" the project names goes beside it as <table>.png. The table is made again whenever the
# project or any font file it reads changes (the font, the fallbacks, the families' files). A relative PROJECT is taken from the current source
# directory.
#
# STRINGS names strings files of the firmware (relative ones from the current source directory),
# added to the project's own: the table holds their characters, and editing one makes the table
# and the header again. HEADER (relative to the current binary directory), else the file name of
# the project's "header" in the current binary directory, is the C header of the table with the
# strings encoded for it; its folder is added to the target's include directories.
function(raskelt_add_font target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PROJECT;OUTPUT;HEADER" "STRINGS")
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_PROJECT)
    message(FATAL_ERROR "usage: raskelt_add_font(<target> PROJECT <file> [OUTPUT <file.c>] "
      "[STRINGS <file>...] [HEADER <file.h>])")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "raskelt_add_font: no target named ${target}")
  endif()
  get_filename_component(project "${ARG_PROJECT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(folder "${project}" DIRECTORY)
  if(NOT EXISTS "${project}")
    message(FATAL_ERROR "raskelt_add_font: project ${project} not found")
  endif()
  # The project is read here for the font file it depends on and the names it gives; editing it
  # configures again, so a new font file becomes a dependency. Whatever is wrong with it is left
  # to raskelt-cli, which names the culprit when the build runs.
  file(READ "${project}" text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${project}")
  set(depends "${project}")
  string(JSON font_file ERROR_VARIABLE no_font_file GET "${text}" "font-file")
  if(NOT no_font_file)
    get_filename_component(font_file "${font_file}" ABSOLUTE BASE_DIR "${folder}")
    list(APPEND depends "${font_file}")
  endif()

  if(ARG_OUTPUT)
    get_filename_component(output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  else()
    string(JSON named ERROR_VARIABLE no_output GET "${text}" "output")
    if(no_output)
      get_filename_component(name "${project}" NAME_WE)
      set(name "${name}.c")
    else()
      get_filename_component(name "${named}" NAME)
    endif()
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  endif()
  set(outputs "${output}")
  # raskelt-cli names every file it read (the fallbacks and the families' files too) in a
  # dependency file, so that a change to any of them makes the table again.
  set(depfile "${output}.d")
  set(args --project "${project}" --output "${output}" --depfile "${depfile}")
  string(JSON preview ERROR_VARIABLE no_preview GET "${text}" "preview")
  if(NOT no_preview)
    get_filename_component(directory "${output}" DIRECTORY)
    get_filename_component(stem "${output}" NAME_WLE)
    list(APPEND outputs "${directory}/${stem}.png")
    list(APPEND args --preview "${directory}/${stem}.png")
  endif()

  foreach(strings IN LISTS ARG_STRINGS)
    get_filename_component(strings "${strings}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND depends "${strings}")
    list(APPEND args --strings "${strings}")
  endforeach()
  if(ARG_HEADER)
    get_filename_component(header "${ARG_HEADER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  else()
    string(JSON named ERROR_VARIABLE no_header GET "${text}" "header")
    if(NOT no_header)
      get_filename_component(name "${named}" NAME)
      set(header "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    endif()
  endif()
  if(header)
    list(APPEND outputs "${header}")
    list(APPEND args --header "${header}")
    get_filename_component(directory "${header}" DIRECTORY)
    target_include_directories(${target} PRIVATE "${directory}")
  endif()

  get_filename_component(shown "${output}" NAME)
  add_custom_command(OUTPUT ${outputs}
    COMMAND Raskelt::raskelt-cli ${args}
    DEPENDS ${depends}
    DEPFILE "${depfile}"
    COMMENT "Generating font table ${shown} from ${ARG_PROJECT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}" ${header})
endfunction()
