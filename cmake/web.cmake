# The browser build (Emscripten): the same targets the native build finds, made from what
# scripts/build-web-deps.sh built into SKYRIG_WEB_DEPS (SDL2, Bullet, SQLite, zlib, libpng,
# libogg and libvorbis),
# from Emscripten itself (OpenGL ES 3 as WebGL 2, OpenAL) and from the header-only libraries'
# own folders. libcurl, libjpeg and pugixml have no browser build: the sources that use them
# are swapped for their *_web.cpp counterparts (see skyrig_platform_library), so their
# targets here are empty.
set(SKYRIG_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "The libraries scripts/build-web-deps.sh built for Emscripten")
if(NOT EXISTS ${SKYRIG_WEB_DEPS}/lib/libSDL2.a OR NOT EXISTS ${SKYRIG_WEB_DEPS}/lib/libvorbisfile.a)
  message(FATAL_ERROR "no web libraries in ${SKYRIG_WEB_DEPS}: run scripts/build-web-deps.sh first (make web does)")
endif()

# No threads in the browser: they need cross-origin isolation and every library rebuilt.
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions are off in Emscripten by default; the game throws and catches them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has only <experimental/coroutine>, which clang 14 still takes, with a warning that
# it will not in LLVM 15 (platform/core/coroutine_support.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# glm, nlohmann/json and stb are headers only. Each is put on the path through a link to its
# own folder, so nothing else of the host's /usr/include can be picked up by mistake.
set(_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder glm nlohmann stb)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(MAKE_DIRECTORY ${_host_headers})
  if(NOT EXISTS ${_host_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${_host_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

function(skyrig_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  if(ARG_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  endif()
  if(ARG_LIBS OR ARG_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_OPTIONS}")
  endif()
endfunction()

set(_deps ${SKYRIG_WEB_DEPS})
skyrig_web_target(glm::glm INCLUDE ${_host_headers})
skyrig_web_target(nlohmann_json::nlohmann_json INCLUDE ${_host_headers})
skyrig_web_target(SQLite::SQLite3 INCLUDE ${_deps}/include LIBS ${_deps}/lib/libsqlite3.a)
skyrig_web_target(PNG::PNG INCLUDE ${_deps}/include LIBS ${_deps}/lib/libpng16.a ${_deps}/lib/libz.a)
skyrig_web_target(ZLIB::ZLIB INCLUDE ${_deps}/include LIBS ${_deps}/lib/libz.a)
skyrig_web_target(PkgConfig::BULLET INCLUDE ${_deps}/include/bullet
  LIBS ${_deps}/lib/libBulletDynamics.a ${_deps}/lib/libBulletCollision.a ${_deps}/lib/libLinearMath.a)
skyrig_web_target(PkgConfig::SDL2 INCLUDE ${_deps}/include/SDL2 LIBS ${_deps}/lib/libSDL2.a)
skyrig_web_target(PkgConfig::VORBIS INCLUDE ${_deps}/include
  LIBS ${_deps}/lib/libvorbisfile.a ${_deps}/lib/libvorbis.a ${_deps}/lib/libogg.a)
skyrig_web_target(PkgConfig::VORBISENC INCLUDE ${_deps}/include
  LIBS ${_deps}/lib/libvorbisenc.a ${_deps}/lib/libvorbis.a ${_deps}/lib/libogg.a)
# Emscripten's own OpenAL over Web Audio; its headers are in Emscripten's system folder.
skyrig_web_target(PkgConfig::OPENAL OPTIONS -lopenal)
skyrig_web_target(OpenGL::GL OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
skyrig_web_target(JPEG::JPEG)
skyrig_web_target(PkgConfig::CURL)
skyrig_web_target(PkgConfig::PUGIXML)

# In the browser the assets are files of Emscripten's in-memory file system, preloaded from
# skyrig.data: the source tree's assets/ and config/, the assets the host build generated
# (the sound generator and the picture tools run natively: SKYRIG_HOST_ASSETS), and the UI font
# at the path the game looks for it.
set(SKYRIG_HOST_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH
  "The generated assets of a native build (make web builds them with the release preset)")
set(SKYRIG_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files go")
# The UI font is the host build's cut of it (tools/font_cut), packed where the game looks for
# the system's.
get_filename_component(_host_build_dir ${SKYRIG_HOST_ASSETS} DIRECTORY)
set(SKYRIG_WEB_FONT_CUT ${_host_build_dir}/web-font/DejaVuSans.ttf)
set(SKYRIG_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
macro(skyrig_web_asset_dirs)
  set(SKYRIG_ASSET_DIR /skyrig/assets)
  set(SKYRIG_GENERATED_ASSET_DIR /skyrig/generated)
  set(SKYRIG_CONFIG_DIR /skyrig/config)
endmacro()

# The game's page files: skyrig.js (emitted beside skyrig.wasm and skyrig.data) and the page
# that loads it. One thread; the heap grows as the streamed world needs.
function(skyrig_web_executable target)
  if(NOT IS_DIRECTORY ${SKYRIG_HOST_ASSETS}/sounds OR NOT EXISTS ${SKYRIG_WEB_FONT_CUT}
     OR NOT EXISTS ${_host_build_dir}/web-icons/icon-512.png)
    message(FATAL_ERROR "no generated assets in ${SKYRIG_HOST_ASSETS}: build the release preset's "
      "skyrig_generated_assets first (make web does)")
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SKYRIG_WEB_OUT})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${SKYRIG_ASSET_DIR}"
    "SHELL:--preload-file ${SKYRIG_HOST_ASSETS}@${SKYRIG_GENERATED_ASSET_DIR}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@${SKYRIG_CONFIG_DIR}"
    "SHELL:--preload-file ${SKYRIG_WEB_FONT_CUT}@${SKYRIG_WEB_FONT}"
    "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/cmake/web_node_pre.js"
    # The saved progress on the browser's storage (IndexedDB), before main and after each commit.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js" -lidbfs.js
    # The page's window into the game (platform/app/page_exports_web.cpp): nothing in the game
    # calls these, so they are named here or the linker would leave them out.
    -sEXPORTED_FUNCTIONS=_main,_skyrig_page_buffer,_skyrig_page_buffer_size,_skyrig_object_placement,_skyrig_object_screen_rect,_skyrig_world_pixels,_skyrig_pref_int,_skyrig_motion,_skyrig_motion_sensor)
  # skyrig.data is packed at link time: an edited asset links again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${SKYRIG_HOST_ASSETS}/*
    ${CMAKE_SOURCE_DIR}/config/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed} ${SKYRIG_WEB_FONT_CUT}
    ${CMAKE_SOURCE_DIR}/cmake/web_node_pre.js ${CMAKE_SOURCE_DIR}/web/storage.js)
  # The page (web/, the icons the host build drew) packed beside the linked files, with their
  # hashes written in and every file stored gzipped too (cmake/web_page.py); a tree without
  # web/index.html gets the smallest page that runs the game.
  find_program(SKYRIG_PYTHON python3 REQUIRED)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set(icons ${_host_build_dir}/web-icons)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_page.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${SKYRIG_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/web_page.py ${SKYRIG_WEB_OUT} ${CMAKE_SOURCE_DIR}/web ${icons}
      ${CMAKE_SOURCE_DIR}/cmake/web_placeholder.html
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${page_files} ${icons}/icon-192.png ${icons}/icon-512.png ${CMAKE_SOURCE_DIR}/cmake/web_page.py
    COMMENT "Packing the page: hashes, gzipped copies"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${stamp})
endfunction()
