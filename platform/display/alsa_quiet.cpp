#include "platform/display/alsa_quiet.h"

#include <dlfcn.h>

namespace pc::display {
namespace {

// The library's handler type: file, line, function, error, format, ...
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept loaded: SDL's own dlopen of the library finds this copy, handler
  // and all.
  void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto set = reinterpret_cast<SetErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(&SayNothing);
}

}  // namespace pc::display
