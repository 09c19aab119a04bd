# The window is a module loaded only when graphics mode needs it: a headless
# show and a console program load no SDL, and a program that can't find the
# module says so in one line naming VEK2_VIDEO=headless and ends with 1.
# Called with -DSHOWCASE= -DIMGCONV= -DTESTPATTERN= -DWORK_DIR=
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/key.txt "key x\n")

foreach(run "VEK2_VIDEO=headless;VEK2_SCRIPT=key.txt;${SHOWCASE}" "${IMGCONV};--version")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${run}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${run} ended with ${status}:\n${out}")
  endif()
  if(out MATCHES "libSDL2")
    message(FATAL_ERROR "${run} loaded SDL2")
  endif()
endforeach()

# Alone in a folder of its own, the program has no module beside it.
file(COPY ${TESTPATTERN} DESTINATION ${WORK_DIR}/alone)
get_filename_component(name ${TESTPATTERN} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E env VEK2_VIDEO=window DISPLAY=:0 ${WORK_DIR}/alone/${name}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
string(REGEX MATCHALL "\n" line_ends "${errors}")
list(LENGTH line_ends count)
if(NOT status EQUAL 1 OR NOT count EQUAL 1 OR
   NOT errors MATCHES "^VEK2: no window can be opened: [^\n]*vek2_window[^\n]*; set VEK2_VIDEO=headless")
  message(FATAL_ERROR "without its window module the program ended with ${status} and said:\n${errors}")
endif()
