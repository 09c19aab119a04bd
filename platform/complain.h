// Every message of the machine goes to standard error as one line of the
// form "VEK2: <what>: <why>" (or "VEK2: <what>" when there is no why). A
// header of its own, so that the window's module says its messages the same
// way without calling into the program.
#pragma once

#include <cstdio>
#include <string>

namespace pc {

inline void Complain(const std::string& what, const std::string& why = {}) {
  if (why.empty()) {
    std::fprintf(stderr, "VEK2: %s\n", what.c_str());
  } else {
    std::fprintf(stderr, "VEK2: %s: %s\n", what.c_str(), why.c_str());
  }
}

}  // namespace pc
