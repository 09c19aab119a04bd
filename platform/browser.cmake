# The machine on a web page (emscripten): the browser backend in place of the
# window. PNG snapshots and GIF recordings are written as natively, with
# libpng and giflib built for the web (scripts/weblibs). Kit and programs link
# vek2_platform as in the native build.
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)

add_library(vek2_platform STATIC
  ${VEK2_MACHINE_SOURCES}
  display/browser.cpp
  display/browser_keys.cpp
  display/recorder.cpp
  display/gif_image.cpp
  display/snapshot.cpp
  opl_absent.cpp
)
target_link_libraries(vek2_platform PUBLIC vek2_platform_headers
  PRIVATE PNG::PNG GIF::GIF $<BUILD_INTERFACE:vek2_warnings>)
