# How a program links for the web page (emscripten), in VEK2's own build and
# for a game built against the kit the wasm preset installed.
#
# The programs' blocking loops yield to the browser through ASYNCIFY, so
# their code is the same as on the PC. Exceptions are on (a program ends by
# throwing through its own frames). machine.js, the machine's side of the
# page, runs in the program's module before it starts.
# Expected: VEK2_WEB_PAGE_DIR, the folder of the page's files.
include_guard(GLOBAL)

set(VEK2_WEB_LINK_OPTIONS
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main
  -sEXPORTED_RUNTIME_METHODS=HEAPU8,HEAP16
  -lidbfs.js
  --pre-js ${VEK2_WEB_PAGE_DIR}/machine.js
)

# Debian's emscripten finds its JavaScript parser (node-acorn) through
# NODE_PATH; a build outside the wasm preset has none set.
set(VEK2_WEB_LINK_LAUNCHER "\"${CMAKE_COMMAND}\" -E env NODE_PATH=/usr/share/nodejs")

function(vek2_web_link target)
  target_link_options(${target} PRIVATE ${VEK2_WEB_LINK_OPTIONS} ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VEK2_WEB_PAGE_DIR}/machine.js)
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "${VEK2_WEB_LINK_LAUNCHER}")
endfunction()
