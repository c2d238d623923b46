# Fails when a string of the windows' sources has no finished German translation: lupdate brings a
# copy of the .ts file up to date with the sources, and no message of the copy may be unfinished
# or sit in a context that is not a class's full name, where Qt would never look it up.
# Run with -DLUPDATE=<lupdate> -DSOURCES=<src/gui> -DTS=<raskelt_de.ts> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
file(COPY "${TS}" DESTINATION "${WORK}")
execute_process(COMMAND "${LUPDATE}" -silent -locations none "${SOURCES}" -ts "${WORK}/${name}"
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
