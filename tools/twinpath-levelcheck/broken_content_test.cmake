# Runs the checker on tests/data/levelcheck/broken (laid over a copy of the shipped pictures and
# tables) and expects exit 1 with every planted fault reported.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SHIPPED}/Images ${SHIPPED}/Pets ${SHIPPED}/StreamingAssets DESTINATION ${WORK})
# file(COPY) skips a file whose copy has the same time stamp, which a fresh checkout gives the
# shipped and the fixture's tables alike: the fixture's files are copied one by one instead.
file(GLOB_RECURSE fixture_files RELATIVE ${FIXTURE} ${FIXTURE}/*)
foreach(f IN LISTS fixture_files)
  get_filename_component(d ${WORK}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${d})
  file(COPY_FILE ${FIXTURE}/${f} ${WORK}/${f})
endforeach()
execute_process(COMMAND ${CHECKER} --data-dir ${WORK} --seeds 1 --json ${WORK}/report.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "exit ${rc}, 1 wanted\n${out}${err}")
endif()
foreach(want
    "loop flag on a level whose modes never move a tile"
    "16 fillable cells, the design places 14 tiles"
    "kind 2 has an odd count 3"
    "kind 99 has no picture"
    "the tile design entry has no \"Time\""
    "level file: Sth went wrong with design file w_1_lvl_6"
    "reward \"COIN\" is not a booster"
    "copies mission 0 level 0"
    "level file w_1_lvl_40.txt is read by no level"
    "kind 2 has an odd count 3"
    "kinds 10 and 40 look alike"
    "no picture Images/bg_missing"
    "stickerrewardconfig.csv: line 2, column sticker_id2: not a whole number: \"x\"; the line is left out"
    "stickerrewardconfig.csv collection 1: 3 stickers, a collection holds 4"
    "ChapterReward.csv: Shit!Parse error! line 3 has 5 fields, 6 needed"
    "mission 2 is missing"
    "mission 0 has 11 levels, at least 100 wanted"
    "a good player (1.0 s a pair) needs"
    "a beginner (3.0 s a pair) needs"
    "the game's board did not take the level's design"
    "kinds 15 and 17 look alike (players mix them up)"
    "kinds 5 and 8 look alike in shape"
    "clicks (the worst"
    "summary: levels per mission 0:11 1:1")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks \"${want}\"\n${out}")
  endif()
endforeach()
# A copy inside one mission is reported as well as one across missions.
file(READ ${WORK}/report.json json)
string(JSON within GET "${json}" levels 4 errors)
if(NOT within MATCHES "copies mission 0 level 0")
  message(FATAL_ERROR "level 4 copies level 0 of its own mission: ${within}")
endif()
# A level whose clearing order the search cannot find within its budget is reported, and the
# summary counts no level as proven.
execute_process(COMMAND ${CHECKER} --data-dir ${WORK} --seeds 1 --budget 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(want "deal 0: no clearing order without a shuffle within 1 boards"
             "proven clearable without a shuffle 0 of 12 levels")
  string(FIND "${out}" "${want}" at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "exit ${rc}; the report lacks \"${want}\"\n${out}")
  endif()
endforeach()
# A level file that a level reads but rejects is not also "read by no level".
string(FIND "${out}" "w_1_lvl_6.txt is read by no level" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "w_1_lvl_6 is read by level 6\n${out}")
endif()
# The JSON report: level 0 is clean and clearable, level 3 (odd counts) is not clearable.
file(READ ${WORK}/report.json json)
string(JSON first GET "${json}" levels 0)
string(JSON clean_errors LENGTH "${first}" errors)
string(JSON clean_clearable GET "${first}" clearable)
string(JSON odd GET "${json}" levels 3)
string(JSON odd_clearable GET "${odd}" clearable)
string(JSON odd_seeds GET "${odd}" seeds)
if(NOT clean_clearable STREQUAL "ON" OR NOT odd_clearable STREQUAL "OFF" OR NOT odd_seeds EQUAL 1)
  message(FATAL_ERROR "clearable ${clean_clearable} / ${odd_clearable}, seeds ${odd_seeds}\n${json}")
endif()
string(JSON level0_reward_errors GET "${first}" errors 0)
if(NOT level0_reward_errors MATCHES "COIN")
  message(FATAL_ERROR "level 0 errors: ${level0_reward_errors}")
endif()
