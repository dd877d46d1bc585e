# The web build: the same game and engine sources as the desktop, compiled with emscripten into
# one page (index.html, courtvale.js, courtvale.wasm, courtvale.data). Where the desktop opens a
# system library or service, the web build links a browser backend instead, chosen here by file:
# the game's own sources are the same in both builds. scripts/web configures and builds it.
set(CV_WEB_LIBS "" CACHE PATH "Folder of the web build's third-party libraries (printed by scripts/web-libs)")
if(NOT CV_WEB_LIBS OR NOT EXISTS "${CV_WEB_LIBS}/.done")
  message(FATAL_ERROR "CV_WEB_LIBS must name a finished build of scripts/web-libs (got '${CV_WEB_LIBS}')")
endif()
set(CMAKE_EXECUTABLE_SUFFIX ".js")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Header-only libraries come from the host's Debian packages, as they are; only their own folders
# are put on the path, never the host's C library headers.
set(cv_host_inc ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${cv_host_inc})
foreach(dir fmt nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${cv_host_inc}/${dir} SYMBOLIC)
endforeach()

# The browser backends, each in the web/ folder of the layer it serves; these desktop files are
# left out in their favour.
set(cv_desktop_only
  platform/net/web_request.cpp platform/net/curl_api.cpp platform/net/smtp.cpp
  platform/video/video_player.cpp
  platform/render/window.cpp platform/render/front_end_module.cpp
  app/front_end.cpp)
file(GLOB_RECURSE cv_web_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
foreach(f ${cv_desktop_only})
  list(REMOVE_ITEM cv_web_src ${CMAKE_SOURCE_DIR}/src/${f})
endforeach()

# Threads, as on the desktop (std::async and std::thread): the page needs cross-origin isolation
# for them (tests/web/serve.py sends the two headers); a pool is started with the page, since a
# browser makes a worker only between frames.
set(cv_web_flags -fexceptions -pthread)
add_compile_options(${cv_web_flags})
# clang's notes on coroutines in <experimental/coroutine>, which the web build's library has only.
add_compile_options(-Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/render/web/include/web_compat.h")
add_executable(courtvale ${cv_web_src})
target_include_directories(courtvale PRIVATE ${CMAKE_SOURCE_DIR}/src)
# The GL loader header of the desktop names WebGL 2 here (see web/include/GL/glew.h).
target_include_directories(courtvale SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/render/web/include
  ${cv_host_inc} ${cv_host_inc}/stb ${CV_WEB_LIBS}/include ${CV_WEB_LIBS}/include/bullet)
target_compile_definitions(courtvale PRIVATE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY
  COURTVALE_VERSION="${PROJECT_VERSION}")
foreach(lib SDL2_ttf freetype SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath sqlite3 re2)
  if(NOT EXISTS ${CV_WEB_LIBS}/lib/lib${lib}.a)
    message(FATAL_ERROR "${CV_WEB_LIBS}/lib/lib${lib}.a is missing: rebuild with scripts/web-libs")
  endif()
  target_link_libraries(courtvale PRIVATE ${CV_WEB_LIBS}/lib/lib${lib}.a)
endforeach()

set(cv_web_dir ${CMAKE_SOURCE_DIR}/src/platform/render/web)
# Fonts the renderer reads, packed into courtvale.data beside the page.
set(cv_font_dir ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${cv_font_dir})
file(COPY /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  DESTINATION ${cv_font_dir})
target_link_options(courtvale PRIVATE ${cv_web_flags}
  -sENVIRONMENT=web,worker -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sPTHREAD_POOL_SIZE=4
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,ccall] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  --js-library ${cv_web_dir}/courtvale_web.js --pre-js ${cv_web_dir}/pre.js
  --preload-file ${cv_font_dir}@/fonts)
set_property(TARGET courtvale APPEND PROPERTY LINK_DEPENDS ${cv_web_dir}/courtvale_web.js ${cv_web_dir}/pre.js)
# The ad configuration shipped with the game, served beside the page: the loading scene reads it
# with the browser's fetch as it would read an online copy (a host can replace the file).
set(cv_ads_source ${CMAKE_SOURCE_DIR}/src/ads/config/ad_load_plist_json_data.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${cv_ads_source})
file(READ ${cv_ads_source} cv_ads_text)
if(NOT cv_ads_text MATCHES "R\"json\\((.*)\\)json\"")
  message(FATAL_ERROR "no shipped ad configuration (R\"json(...)json\") in ${cv_ads_source}")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/ads-config.json "${CMAKE_MATCH_1}\n")
add_custom_command(TARGET courtvale POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${cv_web_dir}/index.html ${CMAKE_BINARY_DIR}/index.html)
