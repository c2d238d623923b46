# Brings a copy of the translation TS up to date with the window sources in SOURCES (with LUPDATE)
# and fails when a string has no finished translation or sits in a context that is not a class's
# full name, where Qt would never look it up.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
configure_file(${TS} ${WORK}/check.ts COPYONLY)
execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCES} -ts ${WORK}/check.ts
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${WORK}/check.ts text)

string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\""
  unfinished "${text}")
set(problems "")
foreach(entry IN LISTS unfinished)
  string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${entry}")
  string(APPEND problems "  not translated: ${source}\n")
endforeach()

string(REGEX MATCHALL "<name>[^<]*</name>" contexts "${text}")
foreach(context IN LISTS contexts)
  string(REGEX REPLACE "<name>([^<]*)</name>" "\\1" name "${context}")
  if(NOT name MATCHES "^(Raskelt::|Q)")
    string(APPEND problems "  a context Qt does not look in: ${name}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${TS} is not up to date (cmake --build <build> --target "
    "update_translations, then translate):\n${problems}")
endif()
