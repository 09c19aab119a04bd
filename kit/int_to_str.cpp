// Numbers as texts for status lines.
#include <string>

#include "kit/vek2.h"

std::string VekIntToStr(int32_t n) { return std::to_string(n); }
