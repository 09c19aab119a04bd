# The machine on a web page (emscripten): the browser backend in place of the
# window, and no picture libraries (PNG snapshots and GIF recordings are left
# out; raw screen dumps work). Kit and programs link vek2_platform as in the
# native build.
add_library(vek2_platform STATIC
  ${VEK2_MACHINE_SOURCES}
  display/browser.cpp
  display/browser_keys.cpp
  display/no_codecs.cpp
)
target_link_libraries(vek2_platform PUBLIC vek2_platform_headers PRIVATE $<BUILD_INTERFACE:vek2_warnings>)
