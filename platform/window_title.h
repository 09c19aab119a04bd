// The title of the program's window: the program's own text (the window may
// add short notes of its own after it). Without a window nothing happens.
#pragma once

#include <string>
#include <string_view>

namespace pc {

void SetWindowTitle(std::string_view title);
// The title last set since power-on, window or not.
std::string WindowTitle();

}  // namespace pc
