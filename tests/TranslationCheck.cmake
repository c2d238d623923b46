# Fails when a string of the windows' sources has no finished German translation: lupdate brings a
# copy of the .ts file up to date with the sources, and no message of the copy may be unfinished.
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
