# vek2_add_game: a game on VEK2 in one call, natively or on a web page.
#
#   vek2_add_game(NAME
#     SOURCES files...                  the game's code
#     [ART [KIT_NAME=]picture...]        pictures made into kit images by IMGCONV
#     [PALETTE FILE.PAL]                 the palette of the first picture (NAME.PAL)
#     [DATA files...]                    copied as they are
#     [MUSIC formats...]                 the music formats its web page plays
#     [KEYS keys...])                    buttons of the page's touch controls
#
# The game finds its files in NAME_data/ beside itself
# (pc::ProgramDirectory() + "/NAME_data"). The first picture gives the
# palette; every later one is mapped onto it. A picture becomes KIT_NAME.VKI,
# or its own name in capitals (art/hero.png: HERO.VKI).
#
# Natively the game installs as a folder of its own, lib/NAME/ (the
# program, its data and the window module it loads), with bin/NAME a link to
# it; `cpack` makes a .tar.gz and a .deb of that. Under emscripten it gives
# NAME.html, NAME.js, NAME.wasm and NAME.zip, the page of the game alone
# (vek2WebGame.cmake).
#
# On its web page the game plays the music formats MUSIC names, by the
# extensions of their files (MUSIC MOD IMF), or without MUSIC those of the
# music among its DATA files; MUSIC ALL plays every format libxmp and
# libadplug read. Only the decoders of those formats are linked, which keeps
# the page small (cmake/vek2Music.cmake). Natively every format plays.
#
# Expected from the caller: VEK2_IMGCONV (a native IMGCONV, path or
# generator expression) and, where it is built alongside, VEK2_IMGCONV_TARGET.
include_guard(GLOBAL)
set(VEK2_ZIP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/vek2Zip.py)
include(${CMAKE_CURRENT_LIST_DIR}/vek2Music.cmake)


# The touch controls' key names: the input script's names (platform/input),
# and the characters of the keys the page presses by themselves (a letter, a
# digit, or one of - = [ ] ' ` \ , . /: web/game_controls.js).
set(VEK2_GAME_KEYS enter esc space tab backspace up down left right pgup pgdn home end ins del
    lshift rshift lctrl rctrl alt f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12)
set(VEK2_GAME_KEY_CHARACTER [=[^[]a-z0-9=,./`'[\-]$]=])

function(vek2_add_game name)
  cmake_parse_arguments(PARSE_ARGV 1 game "" "PALETTE" "SOURCES;ART;DATA;MUSIC;KEYS")
  if(game_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vek2_add_game(${name}): unknown arguments ${game_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT game_SOURCES)
    message(FATAL_ERROR "vek2_add_game(${name}): no SOURCES")
  endif()
  foreach(key ${game_KEYS})
    string(TOLOWER "${key}" lower)
    if(NOT lower IN_LIST VEK2_GAME_KEYS AND NOT lower MATCHES "${VEK2_GAME_KEY_CHARACTER}")
      message(FATAL_ERROR "vek2_add_game(${name}): KEYS ${key} is no key: a letter, a digit, "
              "one of - = ' ` , . / or one of ${VEK2_GAME_KEYS}")
    endif()
  endforeach()
  if(game_ART AND NOT VEK2_IMGCONV)
    message(FATAL_ERROR "vek2_add_game(${name}): ART needs IMGCONV (VEK2_IMGCONV)")
  endif()

  if(game_MUSIC)
    vek2_music_check(music ${name} ${game_MUSIC})
  elseif("MUSIC" IN_LIST game_KEYWORDS_MISSING_VALUES)
    set(music)  # MUSIC alone: no music at all
  else()
    vek2_music_of_files(music ${game_DATA})
  endif()

  add_executable(${name} ${game_SOURCES})
  target_link_libraries(${name} PRIVATE vek2::vek2)
  if(EMSCRIPTEN AND NOT VEK2_IN_TREE)
    vek2_music_formats(${name} ${music})
    # Music the game ships in a format MUSIC leaves out: said as it builds,
    # not first when the page refuses it (by the extension alone: a raw
    # picture, LOGO.RAW, is named as libadplug's raw songs are).
    vek2_music_unplayed(unplayed "${music}" ${game_DATA})
    string(REPLACE ";" " " named "MUSIC ${music}")
    if(NOT music)
      set(named "MUSIC alone")
    endif()
    foreach(file ${unplayed})
      vek2_music_of_files(format ${file})
      message(WARNING "vek2_add_game(${name}): ${file} has the extension of a music format "
              "(${format}) that ${named} leaves out: if it is music, the game's web page won't play it")
    endforeach()
  endif()
  if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
    set(out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  else()
    set(out ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} VEK2_GAME_KEYS "${game_KEYS}")
  set(data ${out}/${name}_data)

  # The pictures through IMGCONV, headless (a console program needs no
  # display), then the data files as they are.
  string(TOUPPER "${name}.PAL" palette)
  if(game_PALETTE)
    set(palette ${game_PALETTE})
  endif()
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${data})
  set(depends)
  set(made)
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_art)
  set(first TRUE)
  foreach(item ${game_ART})
    if(item MATCHES "^([^=/]+)=(.+)$")
      set(kit_name ${CMAKE_MATCH_1})
      set(picture ${CMAKE_MATCH_2})
    else()
      set(picture ${item})
      get_filename_component(kit_name ${picture} NAME_WE)
      string(TOUPPER ${kit_name} kit_name)
    endif()
    get_filename_component(picture ${picture} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND depends ${picture})
    list(APPEND made ${kit_name}.VKI)
    if(first)
      list(APPEND made ${palette})
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env VEK2_VIDEO=headless
           ${VEK2_IMGCONV} ${picture} ${data}/${kit_name} ${data}/${palette})
      set(first FALSE)
    else()
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env VEK2_VIDEO=headless
           ${VEK2_IMGCONV} --palette ${data}/${palette} ${picture} ${data}/${kit_name} ${scratch}/${kit_name}.PAL)
    endif()
  endforeach()
  foreach(file ${game_DATA})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND depends ${file})
    get_filename_component(file_name ${file} NAME)
    list(APPEND made ${file_name})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${file} ${data}/)
  endforeach()
  # A file the game no longer lists leaves its data folder (and so its
  # packages); only the files this call made there are ever taken away.
  set(made_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_data.made)
  if(EXISTS ${made_list})
    file(STRINGS ${made_list} made_before)
    foreach(file ${made_before})
      if(NOT file IN_LIST made)
        file(REMOVE ${data}/${file})
      endif()
    endforeach()
  endif()
  string(REPLACE ";" "\n" made_lines "${made}")
  file(WRITE ${made_list} "${made_lines}\n")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_data.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scratch}
    ${commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends} ${VEK2_IMGCONV_TARGET}
    COMMENT "The data of ${name}: its pictures through IMGCONV"
    VERBATIM)
  add_custom_target(${name}_data DEPENDS ${stamp})
  add_dependencies(${name} ${name}_data)
  set(files ${game_ART} ${game_DATA})
  set_target_properties(${name} PROPERTIES VEK2_GAME_DATA ${data} VEK2_GAME_DATA_STAMP ${stamp}
    VEK2_GAME_FILES "${files}")

  if(VEK2_IN_TREE)
    # VEK2's own build: the example games are neither installed nor
    # packaged, and the project's page (web/) links them.
  elseif(EMSCRIPTEN)
    vek2_web_game(${name})
  else()
    vek2_install_game(${name} ${data})
  endif()
endfunction()

# The game's folder lib/NAME/: the program, NAME_data/ and the window module,
# found beside the program; bin/NAME links to it. Nothing refers to the
# kit's own installation, so the packages run wherever they are unpacked.
function(vek2_install_game name data)
  set(folder lib/${name})
  # The build's program finds the kit's window module through its run path;
  # the installed one has none and finds the module beside itself.
  set_target_properties(${name} PROPERTIES VEK2_SHIPPED ON BUILD_RPATH "${VEK2_MODULE_DIR}" INSTALL_RPATH "")
  install(TARGETS ${name} RUNTIME DESTINATION ${folder})
  install(DIRECTORY ${data} DESTINATION ${folder})
  install(FILES ${VEK2_WINDOW_MODULE} DESTINATION ${folder})
  set(link ${CMAKE_CURRENT_BINARY_DIR}/${name}_link/${name})
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name}_link)
  file(CREATE_LINK ../${folder}/${name} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION bin)

  # cpack: NAME-VERSION-Linux.tar.gz and a .deb whose dependencies
  # dpkg-shlibdeps reads off the program and the module. A CPACK_ variable
  # set before the call is kept.
  get_property(packaged GLOBAL PROPERTY VEK2_GAME_PACKAGED)
  if(packaged)
    return()
  endif()
  set_property(GLOBAL PROPERTY VEK2_GAME_PACKAGED ${name})
  if(NOT DEFINED CPACK_GENERATOR)
    set(CPACK_GENERATOR TGZ DEB)
  endif()
  if(NOT DEFINED CPACK_PACKAGE_NAME)
    string(REPLACE "_" "-" CPACK_PACKAGE_NAME ${name})
  endif()
  if(NOT DEFINED CPACK_PACKAGE_VERSION AND PROJECT_VERSION)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  endif()
  if(NOT DEFINED CPACK_PACKAGE_CONTACT)
    set(CPACK_PACKAGE_CONTACT "The makers of ${name}")
  endif()
  if(NOT DEFINED CPACK_PACKAGE_DESCRIPTION_SUMMARY)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${name}, a game on VEK2")
  endif()
  if(NOT DEFINED CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  if(NOT DEFINED CPACK_DEBIAN_FILE_NAME)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  endif()
  include(CPack)
endfunction()

# The page of the game alone: NAME.html (click to play, the screen fitted to
# the window, full screen, touch controls and the gamepad for KEYS), its
# NAME.js and NAME.wasm with the data inside, the page's files, and NAME.zip
# of all that with the page as index.html, for a game site. Any static
# server serves it, under any path.
function(vek2_web_game name)
  get_target_property(data ${name} VEK2_GAME_DATA)
  get_target_property(stamp ${name} VEK2_GAME_DATA_STAMP)
  get_target_property(keys ${name} VEK2_GAME_KEYS)
  get_target_property(out ${name} RUNTIME_OUTPUT_DIRECTORY)
  # Smallest code: the page is downloaded before it plays (and emmalloc,
  # emscripten's small allocator: a game allocates little, and rarely). The
  # data inside (emscripten embeds no empty folder).
  get_target_property(files ${name} VEK2_GAME_FILES)
  if(files)
    vek2_web_link(${name} "SHELL:--embed-file ${data}@/bin/${name}_data" -Oz -sMALLOC=emmalloc)
  else()
    vek2_web_link(${name} -Oz -sMALLOC=emmalloc)
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${stamp})

  string(TOUPPER "${name}" VEK2_GAME_TITLE)
  string(REPLACE "_" " " VEK2_GAME_TITLE "${VEK2_GAME_TITLE}")
  set(VEK2_GAME_NAME ${name})
  string(REPLACE ";" " " VEK2_GAME_KEYS "${keys}")
  string(TOLOWER "${VEK2_GAME_KEYS}" VEK2_GAME_KEYS)
  configure_file(${VEK2_WEB_PAGE_DIR}/game.html ${out}/${name}.html @ONLY)

  set(page_files page.js page_painter.js paint_worker.js page_sound.js page_programs.js page.css game.css game_controls.js xterm.mjs xterm.css)
  # Emscripten runs on Python: it is there wherever this is. Debian's zopfli,
  # where it is installed, packs the zip a few percent smaller.
  find_program(VEK2_PYTHON NAMES python3 python REQUIRED)
  find_program(VEK2_ZOPFLI zopfli)
  set(zopfli)
  if(VEK2_ZOPFLI)
    set(zopfli --zopfli ${VEK2_ZOPFLI})
  endif()
  set(site ${CMAKE_CURRENT_BINARY_DIR}/${name}_site)
  set(copies)
  foreach(file ${page_files})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${VEK2_WEB_PAGE_DIR}/${file} ${out}/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${VEK2_WEB_PAGE_DIR}/${file} ${site}/${file})
  endforeach()
  set(zip ${out}/${name}.zip)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -E copy ${out}/${name}.html ${site}/${name}.html
    COMMAND ${CMAKE_COMMAND} -E copy ${out}/${name}.html ${site}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${name}> ${out}/${name}.wasm ${site}/
    COMMAND ${VEK2_PYTHON} ${VEK2_ZIP_SCRIPT} ${zopfli} ${zip} ${site}
            index.html ${name}.js ${name}.wasm ${page_files}
    DEPENDS ${name} ${out}/${name}.html
    COMMENT "The page of ${name} for a game site: ${name}.zip"
    VERBATIM)
  add_custom_target(${name}_page ALL DEPENDS ${zip})
endfunction()
