# vek2_add_game's MUSIC: formats by their extensions, the music found among
# a game's data files, the music files of formats MUSIC leaves out, and a
# name it can't honour stopping the configuration with the names it can.
#   cmake -DSOURCE_DIR=... -P music_names.cmake
cmake_minimum_required(VERSION 3.22)
if(DEFINED NAMES)
  include(${SOURCE_DIR}/cmake/vek2Music.cmake)
  vek2_music_check(formats game ${NAMES})
  return()
endif()
include(${SOURCE_DIR}/cmake/vek2Music.cmake)

vek2_music_check(formats game mod .Imf XM all)
if(NOT formats STREQUAL "MOD;IMF;XM;ALL")
  message(FATAL_ERROR "MUSIC mod .Imf XM all gave ${formats}")
endif()
vek2_music_of_files(formats music/TUNE.mod level/LEVEL.VKM sounds/HIT.WAV music/SONG.IMF music/ADL.tar.gz)
if(NOT formats STREQUAL "MOD;IMF")
  message(FATAL_ERROR "the music among the files: ${formats}")
endif()

vek2_music_unplayed(unplayed "XM;IMF" music/LEVEL1.XM music/TUNE.mod level/LEVEL.VKM music/SONG.imf)
if(NOT unplayed STREQUAL "music/TUNE.mod")
  message(FATAL_ERROR "the music MUSIC XM IMF leaves out: ${unplayed}")
endif()
vek2_music_unplayed(unplayed "" music/TUNE.MOD level/LEVEL.VKM)
if(NOT unplayed STREQUAL "music/TUNE.MOD")
  message(FATAL_ERROR "the music MUSIC alone leaves out: ${unplayed}")
endif()
vek2_music_unplayed(unplayed "IMF;ALL" music/TUNE.MOD)
if(unplayed)
  message(FATAL_ERROR "MUSIC ALL left out ${unplayed}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DNAMES=MOD\;MED -P ${CMAKE_CURRENT_LIST_FILE}
  RESULT_VARIABLE status ERROR_VARIABLE said)
if(status EQUAL 0 OR NOT said MATCHES "the music format MED can.t be chosen alone.*IMF.*ALL plays")
  message(FATAL_ERROR "MUSIC MED was taken (${status}): ${said}")
endif()
