// TILEDIT's units started as the program starts them, on a headless machine
// with the kit open, for the benchmarks of the editor.
#pragma once

#include <stdexcept>

#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "tiledit/buttons.h"
#include "tiledit/mouse.h"

namespace bench {

inline void StartEditor() {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  MouseReset();
  VekTextInit();
  ButtonsInit();
  if (!VekOpen(2)) throw std::runtime_error("no memory for the pages");
}

}  // namespace bench
