# Folder conventions, so a new subsystem needs no edit here:
#   tests/<folder>/*.cpp  -> one GoogleTest binary "tests_<folder>" per folder
#   tools/<name>/*.cpp    -> one executable "<name>" per folder (e.g. tools/twinpath-lab)
#   bench/*.cpp           -> one Google Benchmark binary per file
#   tests/fuzz/<name>.cpp -> one libFuzzer target per file (TWINPATH_FUZZ, clang only)
include(GoogleTest)

if(NOT EMSCRIPTEN)
  # The native build leaves out the web seams (see cmake/Web.cmake).
  function(twinpath_pick_sources var)
    list(FILTER ${var} EXCLUDE REGEX "\\.web\\.cpp$")
    set(${var} ${${var}} PARENT_SCOPE)
  endfunction()
endif()

function(twinpath_add_test_folders)
  # Debian's cpp-httplib is a compiled library (header plus libcpp-httplib.so), not header-only.
  pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
  file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir IN LISTS test_dirs)
    get_filename_component(name ${dir} NAME)
    # tests/browser runs in a browser page only (cmake/Web.cmake).
    if(NOT IS_DIRECTORY ${dir} OR name STREQUAL "fuzz" OR name STREQUAL "data"
       OR name STREQUAL "browser")
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    twinpath_pick_sources(sources)
    if(EMSCRIPTEN)
      twinpath_web_test_sources(sources)
    endif()
    if(NOT sources)
      continue()
    endif()
    add_executable(tests_${name} ${sources})
    target_link_libraries(tests_${name} PRIVATE twinpath_game GTest::gtest_main GTest::gmock)
    # The program's own code (scenes, pages, command line) for the tests of app/.
    if(name STREQUAL "app")
      target_link_libraries(tests_${name} PRIVATE twinpath_app)
    endif()
    if(HTTPLIB_FOUND)
      target_link_libraries(tests_${name} PRIVATE PkgConfig::HTTPLIB)
    endif()
    # The front-end tests feed SDL events to the window.
    if(name STREQUAL "present")
      target_link_libraries(tests_${name} PRIVATE PkgConfig::SDL2)
    endif()
    target_compile_definitions(tests_${name} PRIVATE
      TWINPATH_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      TWINPATH_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
      TWINPATH_SHARED_DIR="${CMAKE_SOURCE_DIR}/tests/data/shared"
      TWINPATH_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(EMSCRIPTEN)
      twinpath_web_test(tests_${name})
    endif()
    gtest_discover_tests(tests_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()

function(twinpath_add_tools)
  file(GLOB tool_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tools/*)
  foreach(dir IN LISTS tool_dirs)
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE twinpath_game PkgConfig::SDL2)
    target_compile_definitions(${name} PRIVATE TWINPATH_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
    # A tool's own CTest entries (e.g. running it on the shipped content).
    if(EXISTS ${dir}/tests.cmake)
      include(${dir}/tests.cmake)
    endif()
  endforeach()
endfunction()

function(twinpath_add_benchmarks)
  find_package(benchmark REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE twinpath_game benchmark::benchmark)
    target_link_libraries(${name} PRIVATE twinpath_app)
    target_compile_definitions(${name} PRIVATE
      TWINPATH_SHARED_DIR="${CMAKE_SOURCE_DIR}/tests/data/shared"
      TWINPATH_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      TWINPATH_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
      TWINPATH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  endforeach()
  # bench_board times the game's pair scans beside the shared reference scanners (SSE2, x86)
  # when that folder stands beside the repository; without it the bench builds without them.
  set(reference_scan "${CMAKE_SOURCE_DIR}/../shared/reference-scan")
  if(TARGET bench_board AND EXISTS "${reference_scan}/fast2w.hpp"
     AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
    target_include_directories(bench_board SYSTEM PRIVATE "${reference_scan}")
    target_compile_definitions(bench_board PRIVATE TWINPATH_REFERENCE_SCAN=1)
  endif()
endfunction()

function(twinpath_add_fuzzers)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "TWINPATH_FUZZ needs clang; no fuzz targets built")
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE twinpath_game)
  endforeach()
endfunction()
