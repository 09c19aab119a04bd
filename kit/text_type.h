// The kit's text type: at most 255 single-byte characters. Longer strings
// are cut, as assigning them to a text would.
#pragma once

#include <string>
#include <string_view>

namespace vek2 {

inline constexpr std::size_t kMaxTextLength = 255;

inline std::string_view AsText(std::string_view s) { return s.substr(0, kMaxTextLength); }

// The default extension rule of the loaders: a name without a "." anywhere
// gets the extension, and the result is cut to 255 characters.
inline std::string WithDefaultExtension(const std::string& name, std::string_view extension) {
  std::string result(AsText(name));
  if (result.find('.') == std::string::npos) result += extension;
  return std::string(AsText(result));
}

}  // namespace vek2
