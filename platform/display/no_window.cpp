// The machine of a console program, which never turns graphics mode on: it
// has no window to open, so it needs neither SDL nor a display, and starts
// as fast as a plain program. Its console, files, heap and clock work the
// same on either backend.
#include "platform/display/backend.h"

namespace pc::display {

std::unique_ptr<Backend> MakeWindow(const WindowOptions& /*options*/, Host& /*host*/) { return MakeHeadless(); }

}  // namespace pc::display
