// The kit's text type: at most 255 single-byte characters. Longer strings
// are cut, as assigning them to a text would.
#pragma once

#include <cstddef>
#include <string_view>

namespace vek2 {

inline constexpr std::size_t kMaxTextLength = 255;

inline std::string_view AsText(std::string_view s) { return s.substr(0, kMaxTextLength); }

}  // namespace vek2
