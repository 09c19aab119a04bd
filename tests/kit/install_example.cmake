# Installs the kit into a scratch prefix and builds the minimal game against
# it, as a game of its own would: find_package(vek2) and vek2::vek2.
# Called with -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DCXX= -DFLAGS=
# -DGENERATOR= (FLAGS: the sanitizer flags the kit was built with, if any).
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

run("installing the kit" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    --component vek2_development)
foreach(installed include/vek2/kit/vek2.h include/vek2/kit/text.h include/vek2/kit/sprite.h
        include/vek2/kit/try_load.h include/vek2/kit/map_file.h include/vek2/platform/machine.h)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "${installed} was not installed")
  endif()
endforeach()

# The minimal game converts no pictures: it must configure and link without
# the development files of libpng and giflib (find_package barred from them).
run("configuring the game" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/minimal_game
    -B ${WORK_DIR}/game -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building the game" ${CMAKE_COMMAND} --build ${WORK_DIR}/game)
# Nor of the sound's libraries: the game links the shared libraries
# themselves, never "-ladplug", which only a development package provides.
file(GLOB_RECURSE link_rules ${WORK_DIR}/game/build.ninja ${WORK_DIR}/game/*link.txt)
foreach(rules IN LISTS link_rules)
  file(READ ${rules} text)
  if(text MATCHES "(^|[ \t])-l(adplug|binio|xmp|png|png16|gif)([ \t]|$)")
    message(FATAL_ERROR "the game is linked with -l${CMAKE_MATCH_2}, a development link (${rules})")
  endif()
endforeach()
if(NOT link_rules)
  message(FATAL_ERROR "no link rules of the game found in ${WORK_DIR}/game")
endif()

set(ENV{VEK2_VIDEO} headless)
run("running the game" ${WORK_DIR}/game/minimal_game)

# GEM MAZE too: its pictures go through the installed IMGCONV as it builds,
# and it starts, moves and quits from the data it made.
run("configuring GEM MAZE" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/gem_maze
    -B ${WORK_DIR}/gem_maze -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building GEM MAZE" ${CMAKE_COMMAND} --build ${WORK_DIR}/gem_maze)
file(WRITE ${WORK_DIR}/gem_maze.script "idle 2\nkey enter\ndown right\nidle 40\nup right\nkey esc\n")
set(ENV{VEK2_SCRIPT} ${WORK_DIR}/gem_maze.script)
execute_process(COMMAND ${WORK_DIR}/gem_maze/gem_maze RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "GEM MAZE: quit with 0 points, 0 of 7 gems, 3 lives left")
  message(FATAL_ERROR "GEM MAZE built on the package didn't play (${status}):\n${out}")
endif()

# The window comes from the installed module, found through the run path
# the package gives the game: without a display it loads and says so.
set(ENV{VEK2_VIDEO} window)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
execute_process(COMMAND ${WORK_DIR}/game/minimal_game RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 1 OR NOT out MATCHES "no window can be opened: no display.*VEK2_VIDEO=headless")
  message(FATAL_ERROR "the game did not find the installed window module (${status}):\n${out}")
endif()
