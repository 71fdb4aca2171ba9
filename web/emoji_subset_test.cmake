# Checks of web/emoji_subset.py through --list (no fontTools needed). CASE picks one:
#   Fixture   the scan of tests/data/emoji finds exactly the characters its files write, each
#             way of writing one included
#   GameIcons the scan of the game's app/ sources finds the icons its pages draw
#   Usage     --help prints the usage to standard output and exits 0; bad usage exits 2 with
#             one line on standard error, an unreadable source or a skip with no end 1
cmake_minimum_required(VERSION 3.25)
function(scan out)
  execute_process(COMMAND ${PYTHON} ${SCRIPT} --list ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE listed ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--list ${ARGN}: exit ${rc}\n${err}")
  endif()
  string(REGEX MATCHALL "U\\+[0-9A-F]+ " found "${listed}")
  list(TRANSFORM found STRIP)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "Fixture")
  scan(found ${SOURCE_DIR}/tests/data/emoji/escapes.cpp ${SOURCE_DIR}/tests/data/emoji/strings.json)
  # In code point order, as --list prints them.
  set(wanted U+200D U+20E3 U+23F0 U+26BD U+2705 U+2764 U+2B50 U+FE0F U+1F340 U+1F373 U+1F3AC
             U+1F419 U+1F43E U+1F469 U+1F494 U+1F680 U+1F981)
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "found:  ${found}\nwanted: ${wanted}")
  endif()
elseif(CASE STREQUAL "GameIcons")
  file(GLOB_RECURSE sources ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h)
  scan(found ${sources})
  foreach(icon
      "U+23F0 the header's clock"
      "U+1F3AC the film on the ad buttons"
      "U+1F3B5 the settings' music"
      "U+1F50A the settings' sound"
      "U+1F4F3 the settings' vibration"
      "U+1F50E the settings' text size"
      "U+2705 the collection's check mark"
      "U+1F446 how to play: the tap"
      "U+27B0 how to play: the path"
      "U+1F494 the level-failed page's broken heart"
      "U+1F43E the level list's paw"
      "U+2B50 the stars' sparks"
      "U+1F42F the tiger tile (kind 49, drawn from the font)")
    string(REGEX REPLACE " .*" "" code "${icon}")
    if(NOT code IN_LIST found)
      message(FATAL_ERROR "the scan of app/ lacks ${icon}\nfound: ${found}")
    endif()
  endforeach()
  # A tile with a packaged picture is not drawn from the font (the lion is drawn nowhere else).
  if("U+1F981" IN_LIST found)
    message(FATAL_ERROR "the scan of app/ keeps the lion tile, which draws its picture")
  endif()
elseif(CASE STREQUAL "Usage")
  execute_process(COMMAND ${PYTHON} ${SCRIPT} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage: emoji_subset.py FONT OUT SOURCE"
     OR NOT out MATCHES "emoji_subset.py --list SOURCE")
    message(FATAL_ERROR "--help: exit ${rc}\n${out}")
  endif()
  set(readable ${SOURCE_DIR}/tests/data/emoji/escapes.cpp)
  foreach(case "2:" "2:--list" "2:font.ttf;out.ttf" "2:--frobnicate;out.ttf;${readable}"
               "1:--list;${SOURCE_DIR}/tests/data/emoji/missing.cpp"
               "1:--list;${SOURCE_DIR}/tests/data/emoji/unended.cpp")
    string(REGEX MATCH "^[0-9]+" want_rc "${case}")
    string(REGEX REPLACE "^[0-9]+:" "" args "${case}")
    execute_process(COMMAND ${PYTHON} ${SCRIPT} ${args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines n)
    if(NOT rc EQUAL want_rc OR NOT n EQUAL 1 OR NOT out STREQUAL "")
      message(FATAL_ERROR "'${args}': exit ${rc} (${want_rc} wanted), ${n} lines\n${out}${err}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
