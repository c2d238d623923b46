# Installs the build into a fresh prefix and checks what lands there:
#   cmake -DBUILD_DIR=... -DPREFIX=... -DGUI=ON|OFF -DVERSION=... [-DVALIDATOR=...] [-DGROFF=...]
#         [-DAPPSTREAM=...]
#         -P InstallCheck.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(expected bin/raskelt-cli share/man/man1/raskelt-cli.1
  share/bash-completion/completions/raskelt-cli)
if(GUI)
  list(APPEND expected bin/raskelt share/applications/raskelt.desktop
    share/icons/hicolor/32x32/apps/raskelt.png share/icons/hicolor/scalable/apps/raskelt.svg
    share/icons/hicolor/256x256/apps/raskelt.png
    share/metainfo/io.github.raskelt.Raskelt.metainfo.xml)
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/raskelt-cli" --version
  RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "raskelt-cli ${VERSION}\n")
  message(FATAL_ERROR "installed raskelt-cli --version gave ${result}: ${output}")
endif()

if(GROFF)
  execute_process(COMMAND "${GROFF}" -man -Tutf8 -ww -z "${PREFIX}/share/man/man1/raskelt-cli.1"
    RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "the manual page does not render cleanly: ${warnings}")
  endif()
endif()

if(GUI)
  if(APPSTREAM)
    execute_process(COMMAND "${APPSTREAM}" validate --no-net
      "${PREFIX}/share/metainfo/io.github.raskelt.Raskelt.metainfo.xml"
      RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "appstreamcli validate: ${report}")
    endif()
  endif()
  if(NOT VALIDATOR)
    file(REMOVE_RECURSE "${PREFIX}")
    message("desktop-file-validate not found: the desktop entry is not checked")
    return()
  endif()
  execute_process(COMMAND "${VALIDATOR}" "${PREFIX}/share/applications/raskelt.desktop"
    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT result EQUAL 0 OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${report}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
