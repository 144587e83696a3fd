# What `cmake --install` puts where. The Debian package is built from this by debian/rules.
include(GNUInstallDirs)

set(MOBLOC_APP_ID io.github.mobloc.mobloc)
set(MOBLOC_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

install(TARGETS mobloc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The launcher finds the example folder relative to itself, so that the installed tree can
# be moved as a whole. A second copy beside the built editor copies examples/ of the source
# tree instead (scripts/run starts it).
file(RELATIVE_PATH MOBLOC_BIN_TO_EXAMPLES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/mobloc/examples)
configure_file(${MOBLOC_RESOURCES}/mobloc-launch.in ${PROJECT_BINARY_DIR}/installed/mobloc-launch
               @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/installed/mobloc-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
file(RELATIVE_PATH MOBLOC_BIN_TO_EXAMPLES ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/examples)
configure_file(${MOBLOC_RESOURCES}/mobloc-launch.in ${PROJECT_BINARY_DIR}/mobloc-launch @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

install(FILES ${MOBLOC_RESOURCES}/mobloc.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MOBLOC_RESOURCES}/mobloc.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${MOBLOC_APP_ID}.metainfo.xml)
install(FILES ${MOBLOC_RESOURCES}/mobloc.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${MOBLOC_RESOURCES}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/man/mobloc.1 ${PROJECT_SOURCE_DIR}/man/mobloc-launch.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The example working folder, which the launcher copies on its first run; its generators stay
# in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mobloc/examples
        PATTERN tools EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.ja.md
              ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
