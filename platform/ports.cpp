/*
 * Hands each port access to the first range in the list that holds the port.
 */
#include "platform/ports.h"

namespace pc::devices {

void PortBus::Claim(uint16_t first, uint16_t last, PortDevice& device) {
  // Goes in at the front because Owner stops at its first match, so a later claim wins.
  ranges_.insert(ranges_.begin(), Range{first, last, &device});
}

PortDevice* PortBus::Owner(uint16_t port) const {
  for (const Range& range : ranges_) {
    if (port >= range.first && port <= range.last) return range.device;
  }
  return nullptr;
}

void PortBus::Out(uint16_t port, uint8_t value) {
  if (PortDevice* device = Owner(port)) device->Out(port, value);
}

uint8_t PortBus::In(uint16_t port) {
  PortDevice* device = Owner(port);
  return device ? device->In(port) : kOpenBus;
}

}  // namespace pc::devices
