// The machine's I/O ports: one bus that routes each port to the device that
// claimed it. A port no device claimed reads as an open bus (FFh) and
// ignores what is written to it.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::devices {

// A device with ports of its own.
class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  virtual uint8_t In(uint16_t port) = 0;
};

class PortBus {
 public:
  static constexpr uint8_t kOpenBus = 0xFF;

  // The ports first..last now belong to device (which outlives the bus).
  // Ports are claimed once; a second claim of a port takes it over.
  void Claim(uint16_t first, uint16_t last, PortDevice& device);

  void Out(uint16_t port, uint8_t value);
  uint8_t In(uint16_t port);

 private:
  struct Range {
    uint16_t first;
    uint16_t last;
    PortDevice* device;
  };
  PortDevice* Owner(uint16_t port) const;

  std::vector<Range> ranges_;  // the latest claim first
};

}  // namespace pc::devices
