# The browser build: emscripten with threads (the game's workers become web workers), linking the
# libraries scripts/build-web-deps made from Debian's source packages instead of the system's.
set(PURRLENS_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "prefix made by scripts/build-web-deps")
if(NOT EXISTS "${PURRLENS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${PURRLENS_WEB_DEPS}: run scripts/build-web-deps first")
endif()

# Clang 14 with this libc++ runs C++20 coroutines on the pre-standard header; it warns that
# LLVM 15 drops that, which does not concern this toolchain.
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

function(purrlens_web_import target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${PURRLENS_WEB_DEPS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${PURRLENS_WEB_DEPS}/include;${PURRLENS_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
purrlens_web_import(SDL2::SDL2 libSDL2.a)
purrlens_web_import(ZLIB::ZLIB libz.a)
purrlens_web_import(freetype libfreetype.a ZLIB::ZLIB)
purrlens_web_import(SDL2_ttf::SDL2_ttf libSDL2_ttf.a freetype)
purrlens_web_import(SDL2_image::SDL2_image libSDL2_image.a)
purrlens_web_import(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
purrlens_web_import(SQLite::SQLite3 libsqlite3.a)
# OpenCV's face finder: objdetect with the modules it links.
purrlens_web_import(opencv_core libopencv_core.a ZLIB::ZLIB)
set_property(TARGET opencv_core APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${PURRLENS_WEB_DEPS}/include/opencv4")
purrlens_web_import(opencv_imgproc libopencv_imgproc.a opencv_core)
purrlens_web_import(opencv_flann libopencv_flann.a opencv_core)
purrlens_web_import(opencv_features2d libopencv_features2d.a opencv_flann opencv_imgproc)
purrlens_web_import(opencv_calib3d libopencv_calib3d.a opencv_features2d opencv_imgproc)
purrlens_web_import(opencv_objdetect libopencv_objdetect.a opencv_calib3d opencv_imgproc)

# nlohmann-json is header-only: its folder alone, without the rest of the host's /usr/include.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/host-headers")
file(CREATE_LINK /usr/include/nlohmann "${CMAKE_BINARY_DIR}/host-headers/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/host-headers")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
