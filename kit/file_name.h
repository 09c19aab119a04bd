// The default extension rule of every loader and saver: a name without a "."
// anywhere, even in a folder, gets the extension and is cut to 255
// characters, the length of a text; a name with a dot is used unchanged.
// Header-only, for IMGCONV too.
#pragma once

#include <string>
#include <string_view>

#include "kit/text_type.h"

namespace vek2 {

inline std::string WithDefaultExtension(const std::string& name, std::string_view extension) {
  if (name.find('.') != std::string::npos) return name;
  std::string result = name;
  result += extension;
  return std::string(AsText(result));
}

}  // namespace vek2
