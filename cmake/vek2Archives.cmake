# The C libraries the programs are linked with as their static archives, the
# ones Debian's development packages hold beside the shared libraries: a
# program carries only the code of them it calls, and starts without the
# dynamic loader finding, mapping and relocating a shared object for each.
# For a conversion of a small picture that loading was most of the run
# (IMGCONV mapped libpng, giflib, libjpeg, libimagequant with libgomp, zlib
# and libadplug with the shared C++ runtime it pulls, for a PCX that needs
# none of them).
#
#   vek2::archive_z, _png, _gif, _jpeg, _imagequant, _opl
#
# Each is the archive when the system has it, else the shared library as
# before. They are for what this build links; the installed kit keeps naming
# the shared libraries (a game needs no development package). The window
# module, a shared object itself, links the shared libraries.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)
find_library(VEK2_ADPLUG_LIBRARY adplug REQUIRED)
find_package(Threads REQUIRED)

option(VEK2_STATIC_ARCHIVES "Link the C libraries' static archives where the system has them" ON)

# vek2_archive(NAME ARCHIVE FALLBACK [DEPENDS...]): vek2::archive_NAME, the
# archive file found by its name (libpng16.a) with the fallback target's
# headers, or the fallback target itself.
function(vek2_archive name archive fallback)
  add_library(vek2_archive_${name} INTERFACE)
  add_library(vek2::archive_${name} ALIAS vek2_archive_${name})
  if(VEK2_STATIC_ARCHIVES)
    find_library(VEK2_${name}_ARCHIVE NAMES ${archive})
  endif()
  if(VEK2_STATIC_ARCHIVES AND VEK2_${name}_ARCHIVE)
    target_include_directories(vek2_archive_${name} SYSTEM INTERFACE
      $<TARGET_PROPERTY:${fallback},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(vek2_archive_${name} INTERFACE
      $<TARGET_PROPERTY:${fallback},INTERFACE_COMPILE_DEFINITIONS>)
    target_link_libraries(vek2_archive_${name} INTERFACE ${VEK2_${name}_ARCHIVE} ${ARGN})
  else()
    target_link_libraries(vek2_archive_${name} INTERFACE ${fallback})
  endif()
endfunction()

# OpenMP's runtime under libimagequant, from the compiler's own folder.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgomp.a
  OUTPUT_VARIABLE VEK2_GOMP_ARCHIVE OUTPUT_STRIP_TRAILING_WHITESPACE)
if(VEK2_STATIC_ARCHIVES AND IS_ABSOLUTE "${VEK2_GOMP_ARCHIVE}" AND EXISTS "${VEK2_GOMP_ARCHIVE}")
  set(gomp ${VEK2_GOMP_ARCHIVE})
else()
  set(gomp gomp)
endif()
add_library(vek2_shared_imagequant INTERFACE)
target_link_libraries(vek2_shared_imagequant INTERFACE PkgConfig::IMAGEQUANT gomp)
target_include_directories(vek2_shared_imagequant INTERFACE ${IMAGEQUANT_INCLUDE_DIRS})
# The FM chip's Nuked OPL3 core: of libadplug's archive only its one C object
# is linked (it needs nothing but memset).
add_library(vek2_shared_adplug INTERFACE)
target_link_libraries(vek2_shared_adplug INTERFACE ${VEK2_ADPLUG_LIBRARY})

vek2_archive(z libz.a ZLIB::ZLIB)
vek2_archive(png libpng16.a PNG::PNG vek2::archive_z m)
vek2_archive(gif libgif.a GIF::GIF)
vek2_archive(jpeg libjpeg.a JPEG::JPEG)
vek2_archive(imagequant libimagequant.a vek2_shared_imagequant ${gomp} m Threads::Threads)
vek2_archive(opl libadplug.a vek2_shared_adplug)
