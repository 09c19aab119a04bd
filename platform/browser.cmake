# The machine on a web page (emscripten): the browser backend in place of the
# window. PNG snapshots and GIF recordings are written as natively, with
# libpng and giflib built for the web (scripts/weblibs), and the FM chip
# sounds with the Nuked OPL3 core of libadplug, built for the web too. Kit and
# programs link vek2_platform as in the native build.
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)

add_library(vek2_platform STATIC
  ${VEK2_MACHINE_SOURCES}
  display/browser.cpp
  display/browser_keys.cpp
  display/page_frame.cpp
  display/recorder.cpp
  display/gif_image.cpp
  display/snapshot.cpp
  opl.cpp
)
target_link_libraries(vek2_platform PUBLIC vek2_platform_headers
  PRIVATE PNG::PNG GIF::GIF $<BUILD_INTERFACE:vek2_warnings>)

# The sound libraries built for the web: libadplug (the FM chip here, the
# AdLib songs in music/), libbinio under it, and libxmp (the modules). A game
# built against the installed kit finds them by name in the kit's folder of
# web libraries (vek2Config.cmake).
find_path(VEK2_WEB_SOUND_INCLUDE_DIR adplug/nukedopl.h REQUIRED)
find_library(VEK2_ADPLUG_LIBRARY adplug REQUIRED)
find_library(VEK2_BINIO_LIBRARY binio REQUIRED)
find_library(VEK2_XMP_LIBRARY xmp REQUIRED)
# libxmp's core player, for a game's page that names its module formats.
find_library(VEK2_XMP_CORE_LIBRARY xmp-core REQUIRED)
target_include_directories(vek2_platform SYSTEM PRIVATE ${VEK2_WEB_SOUND_INCLUDE_DIR})
target_link_libraries(vek2_platform PRIVATE
  $<BUILD_INTERFACE:${VEK2_ADPLUG_LIBRARY}> $<INSTALL_INTERFACE:adplug>)
