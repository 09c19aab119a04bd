/*
 * Checks that the port bus passes reads and writes to the device that claimed the port. Each probe
 * answers reads with its own mark and keeps a list of writes, so both directions show which device
 * was reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ports.h"

namespace {

using pc::devices::PortBus;

// Remembers what reached it and answers with its own mark.
class Probe final : public pc::devices::PortDevice {
 public:
  explicit Probe(uint8_t mark) : mark_(mark) {}
  void Out(uint16_t port, uint8_t value) override { written.push_back({port, value}); }
  uint8_t In(uint16_t) override { return mark_; }

  struct Write {
    uint16_t port;
    uint8_t value;
    bool operator==(const Write&) const = default;
  };
  std::vector<Write> written;

 private:
  uint8_t mark_;
};

TEST(PortBusTest, EachPortReachesTheDeviceThatClaimedItAndNoOther) {
  PortBus bus;
  Probe dac(1), timer(2);
  // Both ends belong to the claim: 0x3C7 and 0x3C9 answer, while 0x3C6 and 0x3CA read as the open
  // bus.
  bus.Claim(0x3C7, 0x3C9, dac);
  bus.Claim(0x40, 0x43, timer);
  struct Case {
    uint16_t port;
    uint8_t reads;
  };
  const Case cases[] = {
      {0x3C6, PortBus::kOpenBus}, {0x3C7, 1}, {0x3C9, 1}, {0x3CA, PortBus::kOpenBus},
      {0x3F, PortBus::kOpenBus},  {0x40, 2},  {0x43, 2},  {0x44, PortBus::kOpenBus},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bus.In(c.port), c.reads) << std::hex << c.port;
    // Writes go to unclaimed ports as well and must reach neither probe.
    bus.Out(c.port, 0x5A);
  }
  EXPECT_EQ(dac.written, (std::vector<Probe::Write>{{0x3C7, 0x5A}, {0x3C9, 0x5A}}));
  EXPECT_EQ(timer.written, (std::vector<Probe::Write>{{0x40, 0x5A}, {0x43, 0x5A}}));
}

TEST(PortBusTest, ALaterClaimTakesThePortOver) {
  PortBus bus;
  Probe old_device(1), new_device(2);
  bus.Claim(0x60, 0x64, old_device);
  // Takes one port from the middle of the older claim; those around it stay with the old device.
  bus.Claim(0x61, 0x61, new_device);
  EXPECT_EQ(bus.In(0x60), 1);
  EXPECT_EQ(bus.In(0x61), 2);
  EXPECT_EQ(bus.In(0x64), 1);
}

}  // namespace
