# Fails when a string of the windows' sources or of the core's catalogue of texts has no finished
# German translation: lupdate brings a copy of the .ts file up to date with the sources, and no
# message of the copy may be unfinished, sit in a context that is not a class's or namespace's
# full name, where Qt would never look it up, or name other {arguments} than its source.
# Run with -DLUPDATE=<lupdate> -DSOURCES=<src/gui;src/core/Messages.h> -DTS=<raskelt_de.ts>
# -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
file(COPY "${TS}" DESTINATION "${WORK}")
execute_process(COMMAND "${LUPDATE}" -silent -locations none
                        -tr-function-alias QT_TR_NOOP+=RASKELT_TEXT,QT_TR_N_NOOP+=RASKELT_PLURAL
                        ${SOURCES} -ts "${WORK}/${name}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${out}")
endif()
file(READ "${WORK}/${name}" text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n\r\t]*<translation type=\"unfinished\"" missing
       "${text}")
list(LENGTH missing count)
if(count GREATER 0)
  string(REGEX REPLACE "[ \n\r\t]*<translation type=\"unfinished\"" "" missing "${missing}")
  message(FATAL_ERROR "${count} strings of the windows have no finished translation in ${name} "
                      "(run the target update_translations and translate them): ${missing}")
endif()
string(REGEX MATCHALL "<name>[^<]*</name>" contexts "${text}")
foreach(context IN LISTS contexts)
  string(REGEX REPLACE "<name>([^<]*)</name>" "\\1" context "${context}")
  if(NOT context MATCHES "^(Raskelt::|Q)")
    message(FATAL_ERROR "The context ${context} in ${name} is no class's full name: Qt looks its "
                        "strings up under another (lupdate misread the class's header)")
  endif()
endforeach()

# Each translation, every plural form of it, names the arguments its source names, no other; the
# count's words ({count:one|many}) are the plural forms' own.
function(argument_names text out)
  string(REGEX MATCHALL "{[a-z]+" names "${text}")
  list(REMOVE_DUPLICATES names)
  list(REMOVE_ITEM names "{count")
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
# One message a line: its source, its translation and their plural forms.
string(REPLACE "\n" " " split "${text}")
string(REPLACE "</message>" "</message>\n" split "${split}")
string(REGEX MATCHALL "<source>[^<]*</source>[^\n]*" blocks "${split}")
foreach(block IN LISTS blocks)
  string(REGEX MATCH "<source>([^<]*)</source>" source "${block}")
  set(source "${CMAKE_MATCH_1}")
  if(NOT source MATCHES "{[a-z]+[:}]")
    continue()
  endif()
  argument_names("${source}" expected)
  string(REGEX MATCHALL "<(translation|numerusform)[^>]*>[^<]*</" translations "${block}")
  foreach(translation IN LISTS translations)
    string(REGEX REPLACE "<(translation|numerusform)[^>]*>([^<]*)</" "\\2" translation
           "${translation}")
    argument_names("${translation}" named)
    if(NOT named STREQUAL expected)
      message(FATAL_ERROR "The translation \"${translation}\" names the arguments "
                          "\"${named}\", its source \"${source}\" names \"${expected}\"")
    endif()
  endforeach()
endforeach()
