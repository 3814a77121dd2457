# What `cmake --install` lays out under its prefix, and the Debian package CPack makes of it:
#   bin/purrlens, share/purrlens/ (the assets), the desktop entry, the AppStream metainfo,
#   hicolor icons and the man page.
set(PURRLENS_HOMEPAGE "https://purrlens.example.org" CACHE STRING "The game's web page (AppStream metainfo)")
set(PURRLENS_RELEASE_DATE "2026-12-24")
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)

install(TARGETS purrlens RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${PURRLENS_INSTALL_ASSETS_DIR}
        PATTERN "*.md" EXCLUDE)
install(FILES ${dist}/com.purrlens.prank.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${dist}/com.purrlens.prank.metainfo.xml.in ${PROJECT_BINARY_DIR}/com.purrlens.prank.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.purrlens.prank.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${dist}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${dist}/purrlens.6.in ${PROJECT_BINARY_DIR}/purrlens.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/purrlens.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `install` builds nothing first: CPack packs what was built (make package builds it before).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME purrlens)
set(CPACK_PACKAGE_VENDOR "Purrlens")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Point the camera at a face, tap scan, and the game tells you which of 48 cat
breeds you are. Around the joke sits a collection game: ranks, a roulette,
achievements, a daily gift and a shop. English and Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Purrlens Prank developers")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PURRLENS_HOMEPAGE}")
# The libraries come from what the binary links; the font it draws with is a file, not a library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# SDL draws the start-up error box (a second game on the same data) with the X core fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
