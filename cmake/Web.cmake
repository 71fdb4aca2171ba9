# The web build (emscripten, the "emscripten" preset): the same sources as the native build, with
# a few seams chosen here:
#   <name>.web.cpp  takes the place of <name>.cpp in the same folder (native builds leave every
#                   .web.cpp out), e.g. engine/io/WebRequest.web.cpp (fetch instead of libcurl).
# The libraries come from scripts/web.d/libs (Debian's sources built with emscripten) in
# TWINPATH_WEB_LIBS; the game is linked into build/web/twinpath.{js,wasm,data} beside the page
# web/index.html.
# No pthreads: threads need cross-origin isolation headers that many hosts cannot send, so
# background work runs on the main thread.
set(TWINPATH_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "The libraries built for the web by scripts/web.d/libs")
set(TWINPATH_WEB_ICONS "${CMAKE_SOURCE_DIR}/build/web-icons" CACHE PATH
    "The icons tools/twinpath-icon drew for the page (scripts/web)")
if(NOT EXISTS "${TWINPATH_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${TWINPATH_WEB_LIBS}: run scripts/web.d/libs first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TWINPATH_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${TWINPATH_WEB_LIBS}")
set(ENV{PKG_CONFIG_LIBDIR} "${TWINPATH_WEB_LIBS}/lib/pkgconfig")

# Emscripten's libc++ lacks <coroutine>: ours, on clang's builtins.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
# Exceptions are off by default in emscripten; the game catches them (parsers, tasks).
add_compile_options(-fexceptions)
# Size before speed: every byte of the wasm is downloaded, and a frame's work is small. The
# same flag reaches the link (wasm-opt's size passes).
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O2" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0)

# SDL2 and its libraries by their .a paths: "-lSDL2_mixer" and friends would be replaced by
# emscripten's own ports (downloaded, other versions).
set(_web_lib "${TWINPATH_WEB_LIBS}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TWINPATH_WEB_LIBS}/include/SDL2;${TWINPATH_WEB_LIBS}/include"
  INTERFACE_LINK_LIBRARIES
    "${_web_lib}/libSDL2_mixer.a;${_web_lib}/libSDL2_ttf.a;${_web_lib}/libSDL2_image.a;${_web_lib}/libfreetype.a;${_web_lib}/libpng16.a;${_web_lib}/libz.a;${_web_lib}/libSDL2.a")
# Requests go through the browser's fetch; threads are not used.
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# Drops the seams of the other build from a list of sources.
function(twinpath_pick_sources var)
  set(out)
  foreach(src IN LISTS ${var})
    if(src MATCHES "\\.web\\.cpp$")
      list(APPEND out ${src})
    else()
      string(REGEX REPLACE "\\.cpp$" ".web.cpp" web_src "${src}")
      if(NOT EXISTS "${web_src}")
        list(APPEND out ${src})
      endif()
    endif()
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# Test sources that need what wasm has not got (loopback servers through cpp-httplib).
function(twinpath_web_test_sources var)
  set(out)
  foreach(src IN LISTS ${var})
    file(STRINGS ${src} needs_sockets REGEX "#include <httplib.h>")
    # ... directly or through a test header of the tree (a shared fixture).
    file(STRINGS ${src} local_headers REGEX "#include \"tests/[^\"]+\"")
    foreach(line IN LISTS local_headers)
      string(REGEX REPLACE ".*#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(EXISTS "${CMAKE_SOURCE_DIR}/${header}")
        file(STRINGS "${CMAKE_SOURCE_DIR}/${header}" header_sockets REGEX "#include <httplib.h>")
        list(APPEND needs_sockets ${header_sockets})
      endif()
    endforeach()
    if(needs_sockets)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      message(STATUS "Web tests: ${rel} left out (loopback servers need sockets)")
    else()
      list(APPEND out ${src})
    endif()
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# The unit tests run under node on the real file system (the test data lives in the tree).
function(twinpath_web_test target)
  # Synchronous start: node 18+ has a fetch of its own that the loader would try on a path.
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=128MB
                      -sWASM_ASYNC_COMPILATION=0 --pre-js "${CMAKE_SOURCE_DIR}/web/node-pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-pre.js")
endfunction()

# The game: index.html (the page, copied), twinpath.js, twinpath.wasm and twinpath.data (the
# packaged folder as /data, with the text font and the colour emoji font cut down to the emoji
# the game draws).
function(twinpath_web_app target)
  # Debian's python3 with python3-fonttools (scripts/setup web), whatever python3 the PATH has.
  find_program(TWINPATH_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(fonts_dir "${CMAKE_BINARY_DIR}/fonts")
  set(emoji_font /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
  set(text_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set(scanned)
  foreach(folder IN LISTS GAME_FOLDERS ITEMS app engine)
    file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND scanned ${folder_files})
  endforeach()
  file(GLOB data_json CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.json)
  list(APPEND scanned ${data_json})
  add_custom_command(
    OUTPUT "${fonts_dir}/NotoColorEmoji.ttf" "${fonts_dir}/DejaVuSans.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${fonts_dir}"
    COMMAND ${TWINPATH_PYTHON} "${CMAKE_SOURCE_DIR}/web/emoji_subset.py" "${emoji_font}"
            "${fonts_dir}/NotoColorEmoji.ttf" ${scanned}
    COMMAND ${TWINPATH_PYTHON} "${CMAKE_SOURCE_DIR}/web/pack_data.py" text-font "${text_font}"
            "${fonts_dir}/DejaVuSans.ttf" ${scanned}
    DEPENDS ${scanned} "${CMAKE_SOURCE_DIR}/web/emoji_subset.py"
            "${CMAKE_SOURCE_DIR}/web/pack_data.py" "${emoji_font}" "${text_font}"
    COMMENT "Cutting the fonts down to what the game draws"
    VERBATIM)
  add_custom_target(${target}_fonts DEPENDS "${fonts_dir}/NotoColorEmoji.ttf")
  add_dependencies(${target} ${target}_fonts)
  # The packaged folder, its pictures packed smaller (web/pack_data.py), preloaded as /data.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set(pack_dir "${CMAKE_BINARY_DIR}/pack/data")
  add_custom_command(
    OUTPUT "${CMAKE_BINARY_DIR}/pack/stamp"
    COMMAND ${TWINPATH_PYTHON} "${CMAKE_SOURCE_DIR}/web/pack_data.py" pictures
            "${CMAKE_SOURCE_DIR}/data" "${pack_dir}"
    COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/pack/stamp"
    DEPENDS ${data_files} "${CMAKE_SOURCE_DIR}/web/pack_data.py"
    COMMENT "Packing the game's data for the web"
    VERBATIM)
  add_custom_target(${target}_data DEPENDS "${CMAKE_BINARY_DIR}/pack/stamp")
  add_dependencies(${target} ${target}_data)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME twinpath SUFFIX ".js"
                        LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library.js;${CMAKE_BINARY_DIR}/pack/stamp;${fonts_dir}/NotoColorEmoji.ttf")
  # There is no program folder to look beside: the data is /data.
  target_compile_definitions(${target} PRIVATE TWINPATH_INSTALL_DATA_DIR="/data")
  # The page only (no node code), and no runtime checks in a release. The link's wasm-opt runs
  # its smallest passes (-Oz: a quarter of a megabyte off the wasm; -Oz on the compile as well
  # gained only 2.5 KB more compressed, so the code stays -Os).
  target_link_options(${target} PRIVATE -Oz -sENVIRONMENT=web
    "SHELL:--preload-file ${pack_dir}@/data"
    "SHELL:--preload-file ${fonts_dir}/DejaVuSans.ttf@/data/Fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts_dir}/NotoColorEmoji.ttf@/data/Fonts/NotoColorEmoji.ttf"
    -lidbfs.js -sINITIAL_MEMORY=64MB
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    --js-library "${CMAKE_SOURCE_DIR}/web/library.js")
  # The page itself is ours (emscripten's HTML output step is broken in Debian's 3.1.6), with
  # the web app manifest and the icons the game's icon tool drew (scripts/web runs it natively
  # into TWINPATH_WEB_ICONS).
  set(page_files "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/manifest.webmanifest")
  set(page_commands
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html"
            "${CMAKE_BINARY_DIR}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest"
            "${CMAKE_BINARY_DIR}/manifest.webmanifest"
    # The privacy policy the settings page opens, served beside the game's page.
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/data/privacy.html"
            "${CMAKE_BINARY_DIR}/privacy.html"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons")
  list(APPEND page_files "${CMAKE_BINARY_DIR}/privacy.html")
  set(page_depends "${CMAKE_SOURCE_DIR}/web/pack_data.py" "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest"
                   "${CMAKE_SOURCE_DIR}/data/privacy.html")
  foreach(size 32 192 512)
    set(icon "${TWINPATH_WEB_ICONS}/${size}x${size}/apps/twinpath.png")
    if(NOT EXISTS "${icon}")
      message(FATAL_ERROR "No icon ${icon}: scripts/web draws them with twinpath-icon first")
    endif()
    list(APPEND page_commands COMMAND ${TWINPATH_PYTHON} "${CMAKE_SOURCE_DIR}/web/pack_data.py" png
         "${icon}" "${CMAKE_BINARY_DIR}/icons/${size}.png")
    list(APPEND page_files "${CMAKE_BINARY_DIR}/icons/${size}.png")
    list(APPEND page_depends "${icon}")
  endforeach()
  add_custom_command(OUTPUT ${page_files} ${page_commands} DEPENDS ${page_depends} VERBATIM)
  add_custom_target(${target}_page DEPENDS ${page_files})
  add_dependencies(${target} ${target}_page)
  # Then the build's version, the service worker and the precompressed copies (web/finish.mjs),
  # on every build: a change to the page alone needs them too (only changed files are packed).
  find_program(TWINPATH_NODE node REQUIRED)
  add_custom_target(${target}_finish ALL
    COMMAND ${TWINPATH_NODE} "${CMAKE_SOURCE_DIR}/web/finish.mjs" "${CMAKE_BINARY_DIR}"
    COMMENT "Naming the build, its service worker and compressed copies"
    VERBATIM)
  add_dependencies(${target}_finish ${target} ${target}_page)
endfunction()

# Tests that need a browser page (tests/browser): run by web/smoke.mjs through tests.html. The
# tests give the browser its turn with emscripten_sleep, hence ASYNCIFY (this binary only).
function(twinpath_web_browser_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/browser/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_browser ${sources})
  target_link_libraries(tests_browser PRIVATE twinpath_game GTest::gtest)
  target_link_options(tests_browser PRIVATE -sASYNCIFY=1 -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/Missions.json@/data/Missions.json")
  set_property(TARGET tests_browser APPEND PROPERTY LINK_DEPENDS
               "${CMAKE_SOURCE_DIR}/data/Missions.json")
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/tests.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/tests.html"
            "${CMAKE_BINARY_DIR}/tests.html"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/tests.html"
    VERBATIM)
  add_custom_target(tests_browser_page DEPENDS "${CMAKE_BINARY_DIR}/tests.html")
  add_dependencies(tests_browser tests_browser_page)
endfunction()
