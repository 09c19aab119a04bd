# docs/first-game.md as a newcomer follows it: the kit installed into a
# scratch prefix, the tutorial's files taken from its code blocks (those
# whose fence names a file) into an empty folder with the example map,
# built against the installed kit and played headless from a script.
# Called with -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DCXX= -DFLAGS= -DGENERATOR=
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(game ${WORK_DIR}/first_game)
file(MAKE_DIRECTORY ${game})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

# The block that opens with ```LANGUAGE NAME, written to NAME.
file(READ ${SOURCE_DIR}/docs/first-game.md tutorial)
function(take language name)
  set(fence "```${language} ${name}\n")
  string(FIND "${tutorial}" "${fence}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "docs/first-game.md has no block ${fence}")
  endif()
  string(LENGTH "${fence}" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${tutorial}" ${start} -1 rest)
  string(FIND "${rest}" "\n```" end)
  string(SUBSTRING "${rest}" 0 ${end} code)
  file(WRITE ${game}/${name} "${code}\n")
endfunction()
take(cmake CMakeLists.txt)
take(cpp main.cpp)
file(COPY ${SOURCE_DIR}/examples/maps/GARDEN.VKM DESTINATION ${game})

run("installing the kit" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    --component vek2_development)
run("configuring the tutorial's game" ${CMAKE_COMMAND} -S ${game} -B ${game}/build -G "${GENERATOR}"
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building the tutorial's game" ${CMAKE_COMMAND} --build ${game}/build)

file(WRITE ${game}/walk.script "idle 5\nkey enter\ndown right\nidle 60\nup right\n")
set(ENV{VEK2_VIDEO} headless)
set(ENV{VEK2_SCRIPT} ${game}/walk.script)
set(ENV{VEK2_TIMEOUT} 60)
execute_process(COMMAND ${game}/build/first_game RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "MY FIRST GAME: ([0-9]+) steps")
  message(FATAL_ERROR "the tutorial's game didn't play (${status}):\n${out}")
endif()
if(CMAKE_MATCH_1 LESS 55)
  message(FATAL_ERROR "the sprite walked ${CMAKE_MATCH_1} steps for 60 frames of a held key:\n${out}")
endif()
