# A target's include root: a folder in the build tree holding a link to each named source folder
# (named from src/, as includes are written) and to nothing else. A library's root is public, so
# a library sees its own folder and those of the libraries it links: an include of a layer it
# does not link names no file and fails to compile.
function(purrlens_include_root target scope)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# One library per source folder; the dependency list is explicit so layers only point downwards.
function(purrlens_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  foreach(name IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  purrlens_include_root(${target} ${scope} ${folder})
  target_link_libraries(${target} ${scope} ${ARG_DEPS})
  target_compile_definitions(${target} ${scope} PURRLENS_ASSETS_DIR="${PURRLENS_ASSETS_DIR}"
    PURRLENS_VERSION="${PROJECT_VERSION}" PURRLENS_APP_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endfunction()

# A part of the game opened when first needed (io/game_module.hpp): built into
# <build>/lib/games/purrlens, where the programs of the build folder find it as the installed binary
# does in <prefix>/lib/games/purrlens. Only its entry is seen from outside.
function(purrlens_module target file)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/games/purrlens CXX_VISIBILITY_PRESET hidden)
  purrlens_include_root(${target} PRIVATE ${ARG_INCLUDES})
endfunction()

# One test program per tested folder: tests/<folder>/*_test.cpp.
function(purrlens_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name}_tests PRIVATE PURRLENS_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
