// How the 320 x 200 screen is laid into a window of any size, pixel by
// pixel: the picture's place, and for every host row and column the screen
// row or column it shows. The window draws with these rules and maps the
// host pointer back with the same ones, so the pointer is always on the
// screen pixel under it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display/filter.h"

namespace pc::display {

using Filter = WindowFilter;
bool ParseFilter(std::string_view name, Filter& filter);

struct Layout {
  int left = 0, top = 0, width = 0, height = 0;  // the picture in the window
};

// The picture in a window of window_width x window_height host pixels;
// aspect shows each screen pixel 1.2 times as tall as wide (else square).
Layout FitPicture(int window_width, int window_height, Filter filter, bool aspect);

// The window size for VEK2_SCALE: scale host pixels per screen column.
void WindowSizeFor(int scale, Filter filter, bool aspect, int& width, int& height);

// One host column (or row) of the picture: a blend of two neighbouring
// screen columns, weight / 256 of the second. Most take one column alone
// (weight 0).
struct Tap {
  int first = 0;
  int second = 0;
  int weight = 0;  // 0..256
  int Nearer() const { return weight * 2 > 256 ? second : first; }
};
// host is counted from the picture's edge, 0 .. host_size - 1; screen_size
// is 320 or 200.
Tap TapAt(int host, int host_size, int screen_size, Filter filter);

// The screen pixel under a host position (window coordinates), held at the
// picture's edge when the position is beside it.
struct ScreenPoint {
  int x = 0, y = 0;
};
ScreenPoint ScreenPointAt(const Layout& layout, Filter filter, int host_x, int host_y);

}  // namespace pc::display
