#include "platform/display/presentation.h"

#include <algorithm>

#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kAspectHeight = 240;  // 200 rows shown 1.2 times as tall: 4:3
constexpr int kFull = 256;          // a tap's weight when all of it is the second

int PictureHeight(bool aspect) { return aspect ? kAspectHeight : kScreenHeight; }

// Whole factors for integer scaling: the largest column factor whose row
// factor (the ratio's nearest whole number, rounding down when up doesn't
// fit) fits the window. 0 when not even one of each fits.
void IntegerFactors(int width, int height, bool aspect, int& fx, int& fy) {
  fx = fy = 0;
  for (int x = width / kScreenWidth; x >= 1; --x) {
    int exact_tenths = x * (aspect ? 12 : 10);  // the row factor wanted, in tenths
    int nearest = (exact_tenths + 5) / 10;
    int below = exact_tenths / 10;
    int rows = height / kScreenHeight;
    int y = nearest <= rows ? nearest : below <= rows ? below : 0;
    if (y >= 1) {
      fx = x;
      fy = y;
      return;
    }
  }
}

}  // namespace

bool ParseFilter(std::string_view name, Filter& filter) {
  if (name == "sharp") {
    filter = Filter::sharp;
  } else if (name == "integer") {
    filter = Filter::integer;
  } else if (name == "nearest") {
    filter = Filter::nearest;
  } else {
    return false;
  }
  return true;
}

Layout FitPicture(int window_width, int window_height, Filter filter, bool aspect) {
  Layout layout;
  int fx = 0, fy = 0;
  if (filter == Filter::integer) IntegerFactors(window_width, window_height, aspect, fx, fy);
  if (fx > 0) {
    layout.width = kScreenWidth * fx;
    layout.height = kScreenHeight * fy;
  } else {
    // The largest 4:3 (or 8:5) rectangle; a window too small for whole
    // factors gets this too.
    const int tall = PictureHeight(aspect);
    if (window_width * tall <= window_height * kScreenWidth) {
      layout.width = window_width;
      layout.height = window_width * tall / kScreenWidth;
    } else {
      layout.height = window_height;
      layout.width = window_height * kScreenWidth / tall;
    }
  }
  layout.width = std::max(layout.width, 1);
  layout.height = std::max(layout.height, 1);
  layout.left = (window_width - layout.width) / 2;
  layout.top = (window_height - layout.height) / 2;
  return layout;
}

void WindowSizeFor(int scale, Filter filter, bool aspect, int& width, int& height) {
  width = kScreenWidth * scale;
  if (filter == Filter::integer) {
    int fx = 0, fy = 0;
    IntegerFactors(width, kScreenHeight * 2 * scale, aspect, fx, fy);
    height = kScreenHeight * fy;
  } else {
    height = PictureHeight(aspect) * scale;
  }
}

Tap TapAt(int host, int host_size, int screen_size, Filter filter) {
  Tap tap;
  if (filter != Filter::sharp) {
    // The screen pixel under the host pixel's centre. Whole factors make
    // every screen pixel equally many host pixels.
    tap.first = tap.second = (2 * host + 1) * screen_size / (2 * host_size);
    return tap;
  }
  // Sharp: the screen pixels are first blown up by the smallest whole
  // factor that reaches the host size, then that picture is scaled down
  // linearly to it. Only where two blown-up pixels of different screen
  // pixels meet does a host pixel blend: at most one line between two rows.
  const int factor = std::max(1, (host_size + screen_size - 1) / screen_size);
  const int blown = screen_size * factor;
  // The host pixel's centre in blown-up pixels, less half a pixel, as a
  // fraction over 2 * host_size.
  const int64_t position = std::max<int64_t>(0, int64_t{2 * host + 1} * blown - host_size);
  const int64_t denominator = int64_t{2} * host_size;
  const int index = static_cast<int>(position / denominator);
  const int64_t fraction = position % denominator;
  tap.first = index / factor;
  tap.second = std::min(index + 1, blown - 1) / factor;
  if (tap.second != tap.first) {
    tap.weight = static_cast<int>((fraction * kFull + denominator / 2) / denominator);
  }
  if (tap.weight == 0) tap.second = tap.first;
  if (tap.weight == kFull) {
    tap.first = tap.second;
    tap.weight = 0;
  }
  return tap;
}

ScreenPoint ScreenPointAt(const Layout& layout, Filter filter, int host_x, int host_y) {
  const int x = std::clamp(host_x - layout.left, 0, layout.width - 1);
  const int y = std::clamp(host_y - layout.top, 0, layout.height - 1);
  return {TapAt(x, layout.width, kScreenWidth, filter).Nearer(),
          TapAt(y, layout.height, kScreenHeight, filter).Nearer()};
}

}  // namespace pc::display
