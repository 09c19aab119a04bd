// A build without an FM emulator: no chip answers at 388h.
#include "platform/opl.h"

namespace pc::devices {

struct Opl::Chip {};

bool Opl::Present() { return false; }
Opl::Opl(Machine& machine) : machine_(machine) {}
Opl::~Opl() = default;
void Opl::Frame(int32_t& left, int32_t& right) { left = right = 0; }
void Opl::Out(uint16_t /*port*/, uint8_t /*value*/) {}
uint8_t Opl::In(uint16_t /*port*/) { return PortBus::kOpenBus; }

}  // namespace pc::devices
