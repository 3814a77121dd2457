# What `cmake --install` lays out under its prefix, and the Debian package CPack makes of it:
#   games/purrlens, lib/games/purrlens/ (the face finder's, the sound's and the network's modules,
#   found from the binary's folder), share/purrlens/ (the assets), the desktop entry, the AppStream metainfo,
#   hicolor icons, the man page, and share/doc/purrlens/ with the copyright and the changelog.
set(PURRLENS_HOMEPAGE "https://purrlens.example.org" CACHE STRING "The game's web page (AppStream metainfo)")
set(PURRLENS_RELEASE_DATE "2026-12-24")
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)
set(debian ${PROJECT_SOURCE_DIR}/dist/debian)

install(TARGETS purrlens RUNTIME DESTINATION ${PURRLENS_INSTALL_BINDIR})
# Debian's place for a game's private libraries; a module there is no library for ldconfig. (A
# page links them in.)
foreach(module purrlens_face_finder purrlens_sound purrlens_network)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION lib/games/purrlens)
  endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${PURRLENS_INSTALL_ASSETS_DIR}
        PATTERN "*.md" EXCLUDE)
install(FILES ${dist}/com.purrlens.prank.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${dist}/com.purrlens.prank.metainfo.xml.in ${PROJECT_BINARY_DIR}/com.purrlens.prank.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.purrlens.prank.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${dist}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${dist}/purrlens.6.in ${PROJECT_BINARY_DIR}/purrlens.6 @ONLY)

# The man page and the changelog are installed gzipped, as Debian wants them; -n keeps the file's
# name and date out of the archive, so the same input gives the same bytes.
function(purrlens_gzip_at_build source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9nc ${source} > ${output} DEPENDS ${source} VERBATIM)
endfunction()
purrlens_gzip_at_build(${PROJECT_BINARY_DIR}/purrlens.6 ${PROJECT_BINARY_DIR}/purrlens.6.gz)
purrlens_gzip_at_build(${debian}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(purrlens_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/purrlens.6.gz ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/purrlens.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/purrlens)
install(FILES ${debian}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})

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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Purrlens Prank developers <developers@purrlens.example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PURRLENS_HOMEPAGE}")
# The libraries come from what the binary links; the files it reads at run time are not
# libraries: the font it draws with, and the face cascade the scan screen finds faces with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, opencv-data")
# Links open through xdg-open; SDL draws the start-up error box (a second game on the same data)
# with the X core fonts. The game plays without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xfonts-base")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# A stripped binary; its debug symbols go into purrlens-dbgsym (a .ddeb, found by build id).
set(CPACK_STRIP_FILES ON)
set(CPACK_PURRLENS_UNSTRIPPED_BINARIES "${PROJECT_BINARY_DIR}/src/app/purrlens"
    "${PROJECT_BINARY_DIR}/lib/games/purrlens/purrlens-face-finder.so"
    "${PROJECT_BINARY_DIR}/lib/games/purrlens/purrlens-sound.so"
    "${PROJECT_BINARY_DIR}/lib/games/purrlens/purrlens-network.so")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebugSymbolsPackage.cmake)
# The same commit packs to the same bytes: the files' dates are the last commit's (make package
# sets SOURCE_DATE_EPOCH from it), and their modes do not depend on the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
