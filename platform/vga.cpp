// The VGA adapter: display memory, the BIOS mode switch, the DAC and the
// vertical retrace.
#include "platform/vga.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/dac_colours.h"
#include "platform/devices.h"

namespace pc {
namespace {

constexpr uint8_t kSixBits = 0x3F;
constexpr int kComponents = 3;  // red, green, blue

struct Dac {
  std::array<uint8_t, kDacSize> table{};
  uint8_t write_index = 0;
  uint8_t read_index = 0;
  int write_component = 0;
  int read_component = 0;
};

struct Vga {
  std::array<uint8_t, kDisplaySize> memory{};
  uint8_t mode = kModeText;
  Dac dac;
  uint64_t retrace_seen = 0;  // the last frame whose retrace a read of 3DAh saw
};

Vga vga;

// Reading 3DAh takes a little machine time, so a loop polling it advances.
constexpr uint64_t kStatusReadMicros = 10;

void WriteDacData(uint8_t value) {
  Dac& dac = vga.dac;
  dac.table[dac.write_index * kComponents + dac.write_component] = value & kSixBits;
  if (++dac.write_component == kComponents) {
    dac.write_component = 0;
    ++dac.write_index;  // 255 wraps to 0
  }
}

uint8_t ReadDacData() {
  Dac& dac = vga.dac;
  uint8_t value = dac.table[dac.read_index * kComponents + dac.read_component];
  if (++dac.read_component == kComponents) {
    dac.read_component = 0;
    ++dac.read_index;
  }
  return value;
}

// On a real clock a program polling the port between retraces naps until
// shortly before the next one, instead of spinning a core.
constexpr uint64_t kNapMargin = 400;
constexpr uint64_t kLongestNap = 2000;

// Bit 3 is set while a retrace is in progress. A read that comes late, after
// a whole retrace went by unseen (the window took its time to show a frame),
// still sees that retrace once, so a polling program never skips a frame.
uint8_t InputStatus() {
  devices::Service();
  uint64_t now = devices::Now();
  uint64_t frame = devices::FrameOf(now);
  bool in_retrace = now - devices::FrameStart(frame) < devices::kRetraceMicros || frame != vga.retrace_seen;
  if (in_retrace) vga.retrace_seen = frame;
  if (devices::Headless()) {
    devices::PassTime(kStatusReadMicros);
  } else if (!in_retrace) {
    uint64_t next = devices::FrameStart(frame + 1);
    if (next > now + 2 * kNapMargin) devices::SleepUntil(std::min(next - kNapMargin, now + kLongestNap));
  }
  return in_retrace ? kVerticalRetraceBit : 0;
}

}  // namespace

uint8_t* DisplayMemory() { return vga.memory.data(); }

void BiosSetVideoMode(uint8_t mode) {
  if (mode != kModeGraphics && mode != kModeText) return;  // no other modes on this adapter
  vga.mode = mode;
  vga.memory.fill(0);
  devices::ClearScreenModel();
  devices::GraphicsModeChanged();
}

uint8_t BiosVideoMode() { return vga.mode; }

void OutPortB(uint16_t port, uint8_t value) {
  switch (port) {
    case kDacWriteIndex:
      vga.dac.write_index = value;
      vga.dac.write_component = 0;
      break;
    case kDacReadIndex:
      vga.dac.read_index = value;
      vga.dac.read_component = 0;
      break;
    case kDacData:
      WriteDacData(value);
      break;
    default:
      break;  // nothing else is wired up
  }
}

uint8_t InPortB(uint16_t port) {
  switch (port) {
    case kDacData:
      return ReadDacData();
    case kInputStatus1:
      return InputStatus();
    default:
      return 0xFF;  // an open bus reads all ones
  }
}

void WaitForRetraceStart() {
  devices::SleepUntil(devices::FrameStart(devices::FrameOf(devices::Now()) + 1));
}

const uint8_t* DacTable() { return vga.dac.table.data(); }

namespace devices {

void ResetVga() {
  vga.memory.fill(0);
  vga.mode = kModeText;
  vga.dac = Dac{};
  FillPowerOnColours(vga.dac.table.data());
}

bool GraphicsOn() { return vga.mode == kModeGraphics; }

}  // namespace devices
}  // namespace pc
