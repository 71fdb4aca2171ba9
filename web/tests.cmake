# The emoji font cut's own CTest entries (web/emoji_subset_test.cmake): they need python3 only,
# so they run in every build, the native one included.
find_program(TWINPATH_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(case Fixture GameIcons Usage)
  add_test(NAME EmojiSubset.${case}
           COMMAND ${CMAKE_COMMAND} -DCASE=${case} -DPYTHON=${TWINPATH_PYTHON}
                   -DSCRIPT=${CMAKE_SOURCE_DIR}/web/emoji_subset.py
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -P ${CMAKE_SOURCE_DIR}/web/emoji_subset_test.cmake)
endforeach()
# The web data packer's checks (python3 with PIL and numpy, in every build).
add_test(NAME WebPackData COMMAND ${TWINPATH_PYTHON} ${CMAKE_SOURCE_DIR}/web/pack_data_test.py)
