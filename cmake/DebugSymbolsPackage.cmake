# Run by CPack after the .deb: packs the debug symbols of the game and its modules beside it as
# purrlens-dbgsym_<version>_<arch>.ddeb, laid out as Debian's own -dbgsym packages are (the symbols
# under their build id, the documentation folder a link to the game's). CPack's own dbgsym package
# lists its files in md5sums by their path on the build machine, which apt rejects and which
# differs from one build folder to the next.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(root "${CPACK_TOPLEVEL_DIRECTORY}/purrlens-dbgsym")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/DEBIAN" "${root}/usr/share/doc")
# The game's binary and its modules, each under its own build id.
set(build_ids)
set(md5sums)
set(bytes_total 0)
foreach(binary IN LISTS CPACK_PURRLENS_UNSTRIPPED_BINARIES)
  if(NOT EXISTS "${binary}")
    message(FATAL_ERROR "no unstripped binary at ${binary}")
  endif()
  execute_process(COMMAND readelf -n "${binary}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${binary} has no build id")
  endif()
  list(APPEND build_ids "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  set(symbols "${root}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  get_filename_component(symbols_dir "${symbols}" DIRECTORY)
  file(MAKE_DIRECTORY "${symbols_dir}")
  execute_process(COMMAND objcopy --only-keep-debug --compress-debug-sections "${binary}" "${symbols}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${symbols}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(MD5 "${symbols}" md5)
  file(RELATIVE_PATH listed "${root}" "${symbols}")
  string(APPEND md5sums "${md5}  ${listed}\n")
  file(SIZE "${symbols}" bytes)
  math(EXPR bytes_total "${bytes_total} + ${bytes}")
endforeach()
list(JOIN build_ids " " build_id)
file(CREATE_LINK purrlens "${root}/usr/share/doc/purrlens-dbgsym" SYMBOLIC)

file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
math(EXPR installed_kib "(${bytes_total} + 1023) / 1024 + 8")
file(WRITE "${root}/DEBIAN/control" "Package: purrlens-dbgsym
Source: purrlens
Version: ${CPACK_PACKAGE_VERSION}
Auto-Built-Package: debug-symbols
Architecture: ${arch}
Maintainer: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}
Installed-Size: ${installed_kib}
Depends: purrlens (= ${CPACK_PACKAGE_VERSION})
Section: debug
Priority: optional
Description: debug symbols for purrlens
Build-Ids: ${build_id}
")

set(ddeb "${CPACK_PACKAGE_DIRECTORY}/purrlens-dbgsym_${CPACK_PACKAGE_VERSION}_${arch}.ddeb")
# dpkg-deb dates every file at SOURCE_DATE_EPOCH when it is set, and sorts them.
execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${root}" "${ddeb}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "- package: ${ddeb} generated.")
