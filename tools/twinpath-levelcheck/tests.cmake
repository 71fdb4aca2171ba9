# The content check on the shipped content (five seeds a level; one under the sanitizers, where
# the simulation runs about ten times slower), and on a small broken data folder whose faults the
# checker must report.
if(TWINPATH_SANITIZE)
  set(levelcheck_seeds 1)
else()
  set(levelcheck_seeds 5)
endif()
add_test(NAME LevelCheck.ShippedContent
         COMMAND twinpath-levelcheck --seeds ${levelcheck_seeds}
                 --json ${CMAKE_BINARY_DIR}/levelcheck.json)
set_tests_properties(LevelCheck.ShippedContent PROPERTIES TIMEOUT 900)
add_test(NAME LevelCheck.BrokenContentIsReported
         COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:twinpath-levelcheck>
                 -DFIXTURE=${CMAKE_SOURCE_DIR}/tests/data/levelcheck/broken
                 -DSHIPPED=${CMAKE_SOURCE_DIR}/data
                 -DWORK=${CMAKE_BINARY_DIR}/levelcheck-broken
                 -P ${CMAKE_CURRENT_LIST_DIR}/broken_content_test.cmake)
add_test(NAME LevelCheck.Usage
         COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:twinpath-levelcheck>
                 -P ${CMAKE_CURRENT_LIST_DIR}/usage_test.cmake)
