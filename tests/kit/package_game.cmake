# GEM MAZE built with vek2_add_game against the installed kit and packaged
# by cpack: the .tar.gz and the .deb, each unpacked into an empty folder
# with the kit's installation and the game's build moved away, play
# headless, and the loader says that every object it loaded (the program's
# libraries, and the window module it opens) came from the unpacked folder
# or the system, never from the build or the kit.
# Called with -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DCXX= -DFLAGS= -DGENERATOR=
file(REMOVE_RECURSE ${WORK_DIR})
set(kit ${WORK_DIR}/kit)
set(game ${WORK_DIR}/game)

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

run("installing the kit" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${kit} --component vek2_development)
run("configuring GEM MAZE" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/gem_maze -B ${game} -G "${GENERATOR}"
    -DCMAKE_PREFIX_PATH=${kit} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building GEM MAZE" ${CMAKE_COMMAND} --build ${game})
execute_process(COMMAND cpack -G "TGZ;DEB" WORKING_DIRECTORY ${game} RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}")
endif()
file(GLOB tarball ${game}/gem-maze-1.0-Linux.tar.gz)
file(GLOB deb ${game}/gem-maze_1.0_*.deb)
if(NOT tarball OR NOT deb)
  message(FATAL_ERROR "cpack made no gem-maze-1.0-Linux.tar.gz and gem-maze_1.0_*.deb:\n${out}")
endif()

# The .deb names what the module and the program need from the system.
execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(needed libsdl2 libpng16 libgif)
  if(NOT depends MATCHES "${needed}")
    message(FATAL_ERROR "the .deb does not depend on ${needed}: ${depends}")
  endif()
endforeach()

# A call vek2_add_game can't honour stops the configuration with the reason.
set(bad ${WORK_DIR}/bad_call)
file(WRITE ${bad}/main.cpp "int main() { return 0; }\n")
# A character the page's controls can't press (it needs Shift) is no key either.
foreach(case "SOURCES main.cpp KEYS up jump|KEYS jump is no key" "SOURCES main.cpp KEYS up !|KEYS ! is no key"
             "KEYS up|no SOURCES"
             "COLOURS 16 SOURCES main.cpp|unknown arguments COLOURS")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 call)
  list(GET case 1 said)
  file(REMOVE_RECURSE ${bad}/build)
  file(WRITE ${bad}/CMakeLists.txt "cmake_minimum_required(VERSION 3.22)\nproject(bad CXX)\n"
       "find_package(vek2 REQUIRED)\nvek2_add_game(bad ${call})\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${bad} -B ${bad}/build -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${kit}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0 OR NOT out MATCHES "${said}")
    message(FATAL_ERROR "vek2_add_game(bad ${call}) was not refused with \"${said}\" (${status}):\n${out}")
  endif()
endforeach()

# A data file taken off the list leaves the game's data folder, so that no
# package ships it; a file the build didn't put there stays.
set(listed ${WORK_DIR}/listed)
file(WRITE ${listed}/main.cpp "int main() { return 0; }\n")
file(WRITE ${listed}/KEEP.TXT "kept\n")
file(WRITE ${listed}/GONE.TXT "taken off\n")
foreach(data "KEEP.TXT GONE.TXT" "KEEP.TXT")
  file(WRITE ${listed}/CMakeLists.txt "cmake_minimum_required(VERSION 3.22)\nproject(listed CXX)\n"
       "find_package(vek2 REQUIRED)\nvek2_add_game(listed SOURCES main.cpp DATA ${data})\n")
  run("configuring a game with DATA ${data}" ${CMAKE_COMMAND} -S ${listed} -B ${listed}/build -G "${GENERATOR}"
      -DCMAKE_PREFIX_PATH=${kit})
  run("making its data" ${CMAKE_COMMAND} --build ${listed}/build --target listed_data)
  file(WRITE ${listed}/build/listed_data/SCORES.TXT "the player's\n")
endforeach()
file(GLOB left RELATIVE ${listed}/build/listed_data ${listed}/build/listed_data/*)
list(SORT left)
if(NOT left STREQUAL "KEEP.TXT;SCORES.TXT")
  message(FATAL_ERROR "the data folder holds ${left}, not KEEP.TXT and SCORES.TXT")
endif()

# Unpacked where nothing else is: the kit and the build moved out of reach.
set(unpacked_tar ${WORK_DIR}/empty_tar)
set(unpacked_deb ${WORK_DIR}/empty_deb)
file(MAKE_DIRECTORY ${unpacked_tar} ${unpacked_deb})
run("unpacking the tarball" ${CMAKE_COMMAND} -E chdir ${unpacked_tar} ${CMAKE_COMMAND} -E tar xzf ${tarball})
run("unpacking the .deb" dpkg-deb -x ${deb} ${unpacked_deb})
file(RENAME ${kit} ${kit}.away)
file(RENAME ${game} ${game}.away)

file(WRITE ${WORK_DIR}/play.script "idle 2\nkey enter\ndown right\nidle 40\nup right\nkey esc\n")
foreach(program ${unpacked_tar}/gem-maze-1.0-Linux/bin/gem_maze ${unpacked_deb}/usr/bin/gem_maze)
  get_filename_component(root ${program} DIRECTORY)
  get_filename_component(root ${root} DIRECTORY)
  # Headless it plays from its data; with a window asked for and no display
  # it loads the window module, which says so.
  foreach(video headless window)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        --unset=SDL_VIDEODRIVER VEK2_VIDEO=${video} VEK2_SCRIPT=${WORK_DIR}/play.script LD_DEBUG=libs
        ${program}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(video STREQUAL headless)
      if(NOT status EQUAL 0 OR NOT out MATCHES "GEM MAZE: quit with 0 points, 0 of 7 gems, 3 lives left")
        message(FATAL_ERROR "the unpacked ${program} didn't play (${status}):\n${out}")
      endif()
    elseif(NOT status EQUAL 1 OR NOT out MATCHES "no window can be opened: no display")
      message(FATAL_ERROR "the unpacked ${program} found no window module (${status}):\n${out}")
    endif()
    string(REGEX MATCHALL "calling init: [^\n]+" loaded "${out}")
    if(NOT loaded)
      message(FATAL_ERROR "the loader said nothing (LD_DEBUG):\n${out}")
    endif()
    set(module_seen FALSE)
    foreach(line ${loaded})
      string(REPLACE "calling init: " "" object "${line}")
      string(STRIP "${object}" object)
      foreach(forbidden ${WORK_DIR}/kit ${WORK_DIR}/game ${BUILD_DIR} ${SOURCE_DIR})
        string(FIND "${object}" "${forbidden}" at)
        if(at EQUAL 0 AND NOT object MATCHES "^${root}/")
          message(FATAL_ERROR "${program} loaded ${object}, outside its package")
        endif()
      endforeach()
      if(object MATCHES "vek2_window")
        if(NOT object MATCHES "^${root}/lib/gem_maze/")
          message(FATAL_ERROR "${program} loaded the window module from ${object}")
        endif()
        set(module_seen TRUE)
      endif()
    endforeach()
    if(video STREQUAL window AND NOT module_seen)
      message(FATAL_ERROR "${program} loaded no window module:\n${loaded}")
    endif()
  endforeach()
endforeach()
