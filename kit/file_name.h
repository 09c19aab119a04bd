// The default extension rule of every loader and saver: a name whose last
// part holds no "." gets the extension and is cut to 255 characters, the
// length of a text; a name with a dot there is used unchanged ("./sub/LEVEL"
// is "./sub/LEVEL.VKM": the dots of folders don't count).
// Header-only, for IMGCONV too.
#pragma once

#include <string>
#include <string_view>

#include "kit/text_type.h"

namespace vek2 {

// Whether the last part of a path (the file's own name) holds a dot; the
// folders' names don't count.
inline bool HasExtension(const std::string& name) {
  const size_t slash = name.rfind('/');
  return name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

inline std::string WithDefaultExtension(const std::string& name, std::string_view extension) {
  if (HasExtension(name)) return name;
  std::string result = name;
  result += extension;
  return std::string(AsText(result));
}

}  // namespace vek2
