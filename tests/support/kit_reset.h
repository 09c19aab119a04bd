// Powering the machine on anew throws its heap away, and with it the pages
// the kit held. This puts the kit back as it is at program start (closed, no
// pages, the built-in font), so every test starts from the same place.
#pragma once

#include "platform/machine.h"

namespace vek2_test {

void PowerOnWithKitClosed(const pc::MachineConfig& config);

}  // namespace vek2_test
