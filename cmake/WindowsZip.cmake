# The portable zip of the three Windows programs with the licence, beside
# the programs in the build folder.
set(PIPESTRENGTH_ZIP ${CMAKE_BINARY_DIR}/pipestrength-${PROJECT_VERSION}-windows.zip)
set(PIPESTRENGTH_LICENSE_TXT ${CMAKE_BINARY_DIR}/LICENSE.txt)
# The licence as Windows' editors read UTF-8: with a BOM and CR LF line ends.
add_custom_command(OUTPUT ${PIPESTRENGTH_LICENSE_TXT}
  COMMAND sh -c "printf '\\357\\273\\277' >LICENSE.txt && sed 's/\\r*$/\\r/' ${PROJECT_SOURCE_DIR}/LICENSE >>LICENSE.txt"
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
# The three programs side by side.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/mathparse.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:mathparse> ${CMAKE_BINARY_DIR}/mathparse.exe DEPENDS mathparse)
add_custom_command(OUTPUT ${PIPESTRENGTH_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PIPESTRENGTH_ZIP} --format=zip pipestrength.exe pipestrength-batch.exe
          mathparse.exe LICENSE.txt
  DEPENDS pipestrength pipestrength-batch ${CMAKE_BINARY_DIR}/mathparse.exe ${PIPESTRENGTH_LICENSE_TXT}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
add_custom_target(windows_packages ALL DEPENDS ${PIPESTRENGTH_ZIP})

# The installer, where makensis is at hand (tools/setup.sh installs it).
find_program(MAKENSIS makensis)
if(MAKENSIS)
  set(PIPESTRENGTH_EXE_DIR ${CMAKE_BINARY_DIR})
  # The title in the cases the installer's texts need it: «Программа …»
  # becomes «программы …» and «программу …».
  string(REGEX REPLACE "^Программа " "программы " PIPESTRENGTH_TITLE_GENITIVE "${PIPESTRENGTH_WINDOW_TITLE}")
  string(REGEX REPLACE "^Программа " "программу " PIPESTRENGTH_TITLE_ACCUSATIVE "${PIPESTRENGTH_WINDOW_TITLE}")
  if(PIPESTRENGTH_TITLE_GENITIVE STREQUAL PIPESTRENGTH_WINDOW_TITLE)
    message(FATAL_ERROR "The installer's texts need the title's cases: name them here for the new title")
  endif()
  set(PIPESTRENGTH_VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
  set(PIPESTRENGTH_SETUP ${CMAKE_BINARY_DIR}/pipestrength-${PROJECT_VERSION}-setup.exe)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi.in ${CMAKE_BINARY_DIR}/installer.nsi @ONLY)
  add_custom_command(OUTPUT ${PIPESTRENGTH_SETUP}
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 installer.nsi
    DEPENDS pipestrength pipestrength-batch ${CMAKE_BINARY_DIR}/mathparse.exe ${PIPESTRENGTH_LICENSE_TXT}
            ${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi.in
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
  add_custom_target(windows_installer ALL DEPENDS ${PIPESTRENGTH_SETUP})
else()
  message(STATUS "makensis not found: no Windows installer (run tools/setup.sh)")
endif()
