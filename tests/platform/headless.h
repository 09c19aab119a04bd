// A headless machine for each test.
#pragma once

#include <string>

#include "platform/machine.h"

// The script is taken by value and moved into the config, so other settings keep their defaults.
inline pc::MachineConfig HeadlessConfig(std::string script = {}) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.script_text = std::move(script);
  return config;
}

inline void PowerOnHeadless(std::string script = {}) { pc::PowerOn(HeadlessConfig(std::move(script))); }
