# The machine on a web page (emscripten): the browser backend in place of the
# window, and no picture libraries (PNG snapshots and GIF recordings are left
# out; raw screen dumps work). Kit and programs link vek2_platform as in the
# native build.
add_library(vek2_platform_headers INTERFACE)
target_include_directories(vek2_platform_headers INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vek2>
)

add_library(vek2_platform STATIC
  bios_keyboard.cpp
  clock.cpp
  config.cpp
  console.cpp
  dac_colours.cpp
  files.cpp
  heap.cpp
  keyboard.cpp
  interrupts.cpp
  keyboard_controller.cpp
  keyboard_layout.cpp
  machine.cpp
  mouse.cpp
  ports.cpp
  signals.cpp
  speaker.cpp
  terminal.cpp
  tone_synth.cpp
  vga.cpp
  wav_writer.cpp
  display/browser.cpp
  display/browser_keys.cpp
  display/gif_timing.cpp
  display/headless.cpp
  display/no_codecs.cpp
  display/presentation.cpp
  display/raw_screen.cpp
  input/script.cpp
  input/script_player.cpp
)
target_link_libraries(vek2_platform PUBLIC vek2_platform_headers PRIVATE $<BUILD_INTERFACE:vek2_warnings>)
