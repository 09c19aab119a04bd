# The shared library a development link (libpng.so, libadplug.so) stands for,
# by the name its runtime package keeps (libpng16.so.16,
# libadplug-2.3.3.so.0). The installed kit links games to these, so that a
# game needs none of the libraries' development files.
function(vek2_runtime_library out file)
  get_filename_component(real "${file}" REALPATH)
  string(REGEX REPLACE "(\\.so\\.[0-9]+)[.0-9]*$" "\\1" runtime "${real}")
  if(NOT EXISTS "${runtime}")
    set(runtime "${real}")
  endif()
  set(${out} "${runtime}" PARENT_SCOPE)
endfunction()
