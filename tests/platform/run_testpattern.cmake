# Runs vek2-testpattern headless with a short script and checks that the
# snapshot, the raw screen, the recording and the text dump appear.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/input.txt "idle 3\nsnap bars.png\nraw bars.raw\nkey q\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env VEK2_VIDEO=headless VEK2_SCRIPT=input.txt
          VEK2_RECORD=bars.gif VEK2_TEXT_DUMP=screen.txt ${PROGRAM}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the test pattern ended with ${status}")
endif()
foreach(name bars.png bars.raw bars.gif screen.txt screen.txt.attr)
  if(NOT EXISTS ${WORK_DIR}/${name})
    message(FATAL_ERROR "${name} was not written")
  endif()
endforeach()
file(SIZE ${WORK_DIR}/bars.raw raw_size)
if(NOT raw_size EQUAL 64768)
  message(FATAL_ERROR "bars.raw holds ${raw_size} bytes, not 64000 + 768")
endif()
file(STRINGS ${WORK_DIR}/screen.txt first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^VEK2 test pattern: done\\.")
  message(FATAL_ERROR "the text dump begins with '${first_line}'")
endif()
