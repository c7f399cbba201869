# The portable zip of the three Windows programs with the licence, beside
# the programs in the build folder.
set(PIPESTRENGTH_ZIP ${CMAKE_BINARY_DIR}/pipestrength-${PROJECT_VERSION}-windows.zip)
set(PIPESTRENGTH_LICENSE_TXT ${CMAKE_BINARY_DIR}/LICENSE.txt)
# The licence as Windows' editors read UTF-8: with a BOM.
add_custom_command(OUTPUT ${PIPESTRENGTH_LICENSE_TXT}
  COMMAND sh -c "printf '\\357\\273\\277' >LICENSE.txt && cat ${PROJECT_SOURCE_DIR}/LICENSE >>LICENSE.txt"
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
