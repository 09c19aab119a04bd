// The window backend comes as a module of its own, linked to SDL2, that the
// machine loads when graphics mode first needs a window: a headless run, a
// console program and the tests never load SDL and its libraries. The
// module has this one C entry point.
#pragma once

#include <cstdint>

#include "platform/display/backend.h"

extern "C" {

// A new window backend whose clock starts at now_micros machine time; the
// caller owns it. Input goes to host. The window opens when graphics mode
// goes on.
pc::display::Backend* vek2_window_backend(const pc::display::WindowOptions* options, pc::display::Host* host,
                                          uint64_t now_micros);
using Vek2WindowEntry = decltype(&vek2_window_backend);

}  // extern "C"

namespace pc::display {

constexpr const char* kWindowEntryName = "vek2_window_backend";

}  // namespace pc::display
