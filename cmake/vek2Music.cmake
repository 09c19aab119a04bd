# The music formats a program plays, chosen by file extension: a game's web
# page (vek2_add_game's MUSIC) links the decoders of those formats alone,
# and the linker leaves the rest of libxmp and libadplug out.
#
#   vek2_music_formats(TARGET FORMAT...)   TARGET plays only these formats
#
# A format is the extension of its files (MOD, IMF, ...), or ALL for every
# format of both libraries (what a program plays without this call). The
# table in the target's own code replaces the kit's table of every format
# (music/decoders.h), and the libraries' own tables of every loader and
# player stay out of the link.

# Tracker modules, read by libxmp: each format and its loader, in the order
# libxmp itself tries them. On the web these are read by libxmp's core
# player (libxmp-core of scripts/weblibs), which has those four loaders and
# takes its table of them from the program. Other module formats (MED, 669,
# ...) are read with MUSIC ALL.
set(VEK2_MUSIC_MODULES "XM=xm" "MOD=mod" "IT=it" "S3M=s3m")
set(VEK2_MUSIC_LOADER_ORDER xm mod it s3m)

# AdLib songs: every player of libadplug, as class, header and the
# extensions of its files, in the order libadplug tries them
# (music/CMakeLists.txt makes a decoder of each).
set(VEK2_MUSIC_ADLIB_PLAYERS
  "ChscPlayer hsc.h .hsc" "CsngPlayer sng.h .sng" "CimfPlayer imf.h .imf .wlf .adlib"
  "Ca2mLoader a2m.h .a2m" "CadtrackLoader adtrack.h .sng" "CamdLoader amd.h .amd"
  "CbamPlayer bam.h .bam" "CcmfPlayer cmf.h .cmf" "Cd00Player d00.h .d00"
  "CdfmLoader dfm.h .dfm" "ChspLoader hsp.h .hsp" "CksmPlayer ksm.h .ksm"
  "CmadLoader mad.h .mad" "CmusPlayer mus.h .mus .ims" "CmdiPlayer mdi.h .mdi"
  "CmidPlayer mid.h .mid .sci .laa" "CmkjPlayer mkj.h .mkj" "CcffLoader cff.h .cff"
  "CdmoLoader dmo.h .dmo" "Cs3mPlayer s3m.h .s3m" "CdtmLoader dtm.h .dtm"
  "CfmcLoader fmc.h .sng" "CmtkLoader mtk.h .mtk" "Crad2Player rad2.h .rad"
  "CrawPlayer raw.h .rac .raw" "Csa2Loader sa2.h .sat .sa2" "CxadbmfPlayer bmf.h .xad .bmf"
  "CxadflashPlayer flash.h .xad" "CxadhybridPlayer hybrid.h .xad" "CxadhypPlayer hyp.h .xad"
  "CxadpsiPlayer psi.h .xad" "CxadratPlayer rat.h .xad" "CldsPlayer lds.h .lds"
  "Cu6mPlayer u6m.h .m" "CrolPlayer rol.h .rol" "CxsmPlayer xsm.h .xsm"
  "CdroPlayer dro.h .dro" "Cdro2Player dro2.h .dro" "CmscPlayer msc.h .msc"
  "CrixPlayer rix.h .rix" "CadlPlayer adl.h .adl" "CjbmPlayer jbm.h .jbm"
  "CgotPlayer got.h .got" "CcmfmacsoperaPlayer cmfmcsop.h .cmf" "CvgmPlayer vgm.h .vgm .vgz"
  "CsopPlayer sop.h .sop" "CheradPlayer herad.h .hsq .sqx .sdb .agd .ha2")

# A format's name as the tables hold it: in capitals, without a dot
# (".mod" and "mod" are MOD).
function(vek2_music_format_name out name)
  string(TOUPPER "${name}" name)
  string(REGEX REPLACE "^\\." "" name "${name}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The formats this table knows, in capitals.
function(vek2_music_known_formats out)
  set(known)
  foreach(entry ${VEK2_MUSIC_MODULES})
    string(REGEX REPLACE "=.*" "" format "${entry}")
    list(APPEND known ${format})
  endforeach()
  foreach(entry ${VEK2_MUSIC_ADLIB_PLAYERS})
    string(REPLACE " " ";" fields "${entry}")
    list(SUBLIST fields 2 -1 extensions)
    foreach(extension ${extensions})
      vek2_music_format_name(format "${extension}")
      list(APPEND known ${format})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES known)
  set(${out} ${known} PARENT_SCOPE)
endfunction()

# The formats named, in capitals without a dot, or ALL; a format this table
# doesn't know stops the configuration, saying which it knows.
function(vek2_music_check out target)
  set(formats)
  foreach(format ${ARGN})
    vek2_music_format_name(format "${format}")
    list(APPEND formats ${format})
  endforeach()
  list(REMOVE_DUPLICATES formats)
  vek2_music_known_formats(known)
  foreach(format ${formats})
    if(NOT format IN_LIST known AND NOT format STREQUAL "ALL")
      string(REPLACE ";" " " known_text "${known}")
      message(FATAL_ERROR "${target}: the music format ${format} can't be chosen alone; "
              "the formats that can: ${known_text}; ALL plays every format libxmp and libadplug read")
    endif()
  endforeach()
  set(${out} ${formats} PARENT_SCOPE)
endfunction()

# The music formats among files, by their extensions.
function(vek2_music_of_files out)
  vek2_music_known_formats(known)
  set(formats)
  foreach(file ${ARGN})
    get_filename_component(extension "${file}" LAST_EXT)
    vek2_music_format_name(extension "${extension}")
    if(extension IN_LIST known)
      list(APPEND formats ${extension})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES formats)
  set(${out} ${formats} PARENT_SCOPE)
endfunction()

# The music files among files whose format is not among formats (ALL
# plays every one).
function(vek2_music_unplayed out formats)
  set(unplayed)
  if(NOT "ALL" IN_LIST formats)
    foreach(file ${ARGN})
      vek2_music_of_files(format ${file})
      if(format AND NOT format IN_LIST formats)
        list(APPEND unplayed ${file})
      endif()
    endforeach()
  endif()
  set(${out} ${unplayed} PARENT_SCOPE)
endfunction()

function(vek2_music_formats target)
  vek2_music_check(formats ${target} ${ARGN})
  if("ALL" IN_LIST formats)
    return()
  endif()

  # The loaders of the modules named, in libxmp's order.
  set(loaders)
  foreach(entry ${VEK2_MUSIC_MODULES})
    string(REGEX REPLACE "=.*" "" format "${entry}")
    if(format IN_LIST formats)
      string(REGEX REPLACE ".*=" "" these "${entry}")
      string(REPLACE " " ";" these "${these}")
      list(APPEND loaders ${these})
    endif()
  endforeach()
  # The players of the songs named, in libadplug's order.
  set(players)
  foreach(entry ${VEK2_MUSIC_ADLIB_PLAYERS})
    string(REPLACE " " ";" fields "${entry}")
    list(GET fields 0 class)
    list(SUBLIST fields 2 -1 extensions)
    foreach(extension ${extensions})
      vek2_music_format_name(format "${extension}")
      if(format IN_LIST formats)
        list(APPEND players ${class})
        break()
      endif()
    endforeach()
  endforeach()

  string(REPLACE ";" ", " formats_text "${formats}")
  set(code "// The music ${target} plays: ${formats_text} (made by vek2_music_formats).\n")
  string(APPEND code "#include \"music/decoders.h\"\n\n")
  if(loaders AND EMSCRIPTEN)
    # libxmp tries the loaders of its table; this one holds those named, and
    # its core player (which has no table of its own) is linked. Natively the
    # shared library keeps its own table, and every module format is read.
    string(APPEND code "extern \"C\" {\nstruct format_loader;\n")
    set(entries)
    set(names)
    foreach(loader ${VEK2_MUSIC_LOADER_ORDER})
      if(loader IN_LIST loaders)
        string(APPEND code "extern const format_loader libxmp_loader_${loader};\n")
        string(APPEND entries "&libxmp_loader_${loader}, ")
        string(APPEND names "\"${loader}\", ")
      endif()
    endforeach()
    string(APPEND code "const format_loader* format_loaders[] = {${entries}nullptr};\n")
    string(APPEND code "const char* const* format_list() {\n  static const char* const names[] = {${names}nullptr};\n  return names;\n}\n}\n\n")
    set_property(TARGET ${target} PROPERTY VEK2_XMP_CORE ON)
  endif()
  string(APPEND code "namespace vek2::music {\n\n")
  set(list)
  if(loaders)
    string(APPEND list "&kModules, ")
  endif()
  foreach(class ${players})
    string(APPEND code "extern const Decoder kAdlib${class};\n")
    string(APPEND list "&kAdlib${class}, ")
  endforeach()
  if(formats)
    set(unplayed "it is none of the music formats played here (${formats_text})")
  else()
    set(unplayed "no music is played here")
  endif()
  string(APPEND code "extern const Decoder* const kDecoders[] = {${list}nullptr};\n")
  string(APPEND code "extern const char kUnplayed[] = \"${unplayed}\";\n\n}  // namespace vek2::music\n")

  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_music.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${code}" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()
