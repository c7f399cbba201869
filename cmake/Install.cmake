# What `cmake --install` puts where, and the Debian package made from it.
include(GNUInstallDirs)

set(PIPESTRENGTH_DATA ${PROJECT_SOURCE_DIR}/resources)
set(PIPESTRENGTH_GENERATED ${PROJECT_BINARY_DIR}/generated)

# The programs, and the Russian catalogue of the tools' messages.
install(TARGETS pipestrength-batch mathparse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)
  install(FILES ${PIPESTRENGTH_MO} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/ru/LC_MESSAGES)
endif()
if(PIPESTRENGTH_GUI)
  # On Windows one self-contained program: no libraries beside it.
  install(TARGETS pipestrength RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(UNIX AND NOT APPLE)
  # The desktop entry, the icons in the hicolor theme and the AppStream
  # metadata, named by the application id.
  configure_file(${PIPESTRENGTH_DATA}/desktop/pipestrength.desktop.in
                 ${PIPESTRENGTH_GENERATED}/${PIPESTRENGTH_APP_ID}.desktop @ONLY)
  configure_file(${PIPESTRENGTH_DATA}/desktop/pipestrength.metainfo.xml.in
                 ${PIPESTRENGTH_GENERATED}/${PIPESTRENGTH_APP_ID}.metainfo.xml @ONLY)
  if(PIPESTRENGTH_GUI)
    install(FILES ${PIPESTRENGTH_GENERATED}/${PIPESTRENGTH_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PIPESTRENGTH_GENERATED}/${PIPESTRENGTH_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${PIPESTRENGTH_DATA}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
    install(FILES ${PIPESTRENGTH_DATA}/icons/pipestrength.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PIPESTRENGTH_APP_ID}.svg)
  endif()

  # Manual pages, compressed as the distributions ship them.
  set(manpages pipestrength-batch mathparse)
  if(PIPESTRENGTH_GUI)
    list(APPEND manpages pipestrength)
  endif()
  foreach(page IN LISTS manpages)
    configure_file(${PIPESTRENGTH_DATA}/man/${page}.1.in ${PIPESTRENGTH_GENERATED}/man/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${PIPESTRENGTH_GENERATED}/man/${page}.1.gz
                       COMMAND gzip -9 -n -c ${PIPESTRENGTH_GENERATED}/man/${page}.1 > ${PIPESTRENGTH_GENERATED}/man/${page}.1.gz
                       DEPENDS ${PIPESTRENGTH_GENERATED}/man/${page}.1)
    list(APPEND manfiles ${PIPESTRENGTH_GENERATED}/man/${page}.1.gz)
  endforeach()
  install(FILES ${manfiles} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Russian pages of their own (the English ones are plain ASCII, so that
  # they render in any locale).
  set(rumanpages pipestrength-batch)
  if(PIPESTRENGTH_GUI)
    list(APPEND rumanpages pipestrength)
  endif()
  foreach(page IN LISTS rumanpages)
    configure_file(${PIPESTRENGTH_DATA}/man/ru/${page}.1.in ${PIPESTRENGTH_GENERATED}/man/ru/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${PIPESTRENGTH_GENERATED}/man/ru/${page}.1.gz
                       COMMAND gzip -9 -n -c ${PIPESTRENGTH_GENERATED}/man/ru/${page}.1 > ${PIPESTRENGTH_GENERATED}/man/ru/${page}.1.gz
                       DEPENDS ${PIPESTRENGTH_GENERATED}/man/ru/${page}.1)
    list(APPEND rumanfiles ${PIPESTRENGTH_GENERATED}/man/ru/${page}.1.gz)
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${manfiles} ${rumanfiles})
  install(FILES ${rumanfiles} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

  # The licence, in the place and form Debian asks for, and the changelog.
  configure_file(${PIPESTRENGTH_DATA}/debian/copyright.in ${PIPESTRENGTH_GENERATED}/doc/copyright @ONLY)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(REGEX REPLACE "\n$" "" licence "${licence}")
  string(REGEX REPLACE "\n" "\n " licence "${licence}")
  string(REGEX REPLACE "\n \n" "\n .\n" licence "${licence}")
  file(APPEND ${PIPESTRENGTH_GENERATED}/doc/copyright " ${licence}\n")
  execute_process(COMMAND date -u -R -d "${PIPESTRENGTH_RELEASE_DATE} 12:00"
                  OUTPUT_VARIABLE PIPESTRENGTH_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
  configure_file(${PIPESTRENGTH_DATA}/debian/changelog.in ${PIPESTRENGTH_GENERATED}/doc/changelog @ONLY)
  add_custom_command(OUTPUT ${PIPESTRENGTH_GENERATED}/doc/changelog.gz
                     COMMAND gzip -9 -n -c ${PIPESTRENGTH_GENERATED}/doc/changelog > ${PIPESTRENGTH_GENERATED}/doc/changelog.gz
                     DEPENDS ${PIPESTRENGTH_GENERATED}/doc/changelog)
  add_custom_target(changelog ALL DEPENDS ${PIPESTRENGTH_GENERATED}/doc/changelog.gz)
  install(FILES ${PIPESTRENGTH_GENERATED}/doc/copyright ${PIPESTRENGTH_GENERATED}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package: `make package` (cpack -G DEB in the build folder).
set(CPACK_PACKAGE_NAME pipestrength)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kveltar")
set(CPACK_PACKAGE_CONTACT "Kveltar <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strength calculation of steel gas pipelines (SNiP 2.04.12-86)")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A desktop calculator for engineers who design gas supply networks: from the
design pressure, the pipe's inner diameter, the steel's strengths (or a
steel grade) and eight coefficients it computes the tensile, yield and
design resistances, a criterion and the minimum wall thickness of the pipe,
after the Russian building code SNiP 2.04.12-86.

The package holds the window program, pipestrength-batch, which computes
every row of a CSV table (in the dialect of a Russian spreadsheet too), and
mathparse, the formula tool.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PIPESTRENGTH_SITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries: the font the window's layout is measured with, and
# the toolkit's own Russian texts (dialog buttons, the edit boxes' menu),
# which an install without recommended packages would otherwise leave out.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
