// The VGA adapter: display memory, the BIOS mode switch, the DAC and the
// vertical retrace.
#include "platform/vga.h"

#include <algorithm>
#include <cstring>

#include "platform/dac_colours.h"
#include "platform/machine.h"

namespace pc {

uint8_t* DisplayMemory() { return TheMachine().vga.Memory(); }
void BiosSetVideoMode(uint8_t mode) { TheMachine().vga.SetMode(mode); }
uint8_t BiosVideoMode() { return TheMachine().vga.Mode(); }
void OutPortB(uint16_t port, uint8_t value) { TheMachine().ports.Out(port, value); }
uint8_t InPortB(uint16_t port) { return TheMachine().ports.In(port); }
void WaitForRetraceStart() { TheMachine().vga.WaitForRetraceStart(); }
const uint8_t* DacTable() { return TheMachine().vga.Dac(); }

namespace devices {
namespace {

constexpr uint8_t kSixBits = 0x3F;
constexpr int kComponents = 3;  // red, green, blue

// Reading 3DAh takes a little machine time, so a loop polling it advances.
constexpr uint64_t kStatusReadMicros = 10;

// On a real clock a program polling the port between retraces naps until
// shortly before the next one, instead of spinning a core.
constexpr uint64_t kNapMargin = 400;
constexpr uint64_t kLongestNap = 2000;

}  // namespace

Vga::Vga(Machine& machine) : machine_(machine) { FillPowerOnColours(dac_.table.data()); }

void Vga::WriteDacData(uint8_t value) {
  dac_.table[static_cast<size_t>(dac_.write_index * kComponents + dac_.write_component)] = value & kSixBits;
  if (++dac_.write_component == kComponents) {
    dac_.write_component = 0;
    ++dac_.write_index;  // 255 wraps to 0
  }
}

uint8_t Vga::ReadDacData() {
  uint8_t value = dac_.table[static_cast<size_t>(dac_.read_index * kComponents + dac_.read_component)];
  if (++dac_.read_component == kComponents) {
    dac_.read_component = 0;
    ++dac_.read_index;
  }
  return value;
}

// Bit 3 is set while a retrace is in progress. A read that comes late, after
// a whole retrace went by unseen (the window took its time to show a frame),
// still sees that retrace once, so a polling program never skips a frame.
uint8_t Vga::InputStatus() {
  machine_.Service();
  uint64_t now = machine_.Now();
  uint64_t frame = FrameOf(now);
  bool in_retrace = now - FrameStart(frame) < kRetraceMicros || frame != retrace_seen_;
  if (in_retrace) retrace_seen_ = frame;
  if (machine_.Headless()) {
    machine_.PassTime(kStatusReadMicros);
  } else if (!in_retrace) {
    uint64_t next = FrameStart(frame + 1);
    if (next > now + 2 * kNapMargin) machine_.SleepUntil(std::min(next - kNapMargin, now + kLongestNap));
  }
  return in_retrace ? kVerticalRetraceBit : 0;
}

void Vga::SetMode(uint8_t mode) {
  if (mode != kModeGraphics && mode != kModeText) return;  // no other modes on this adapter
  mode_ = mode;
  memory_.fill(0);
  machine_.VideoModeChanged();
}

void Vga::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case kDacWriteIndex:
      dac_.write_index = value;
      dac_.write_component = 0;
      break;
    case kDacReadIndex:
      dac_.read_index = value;
      dac_.read_component = 0;
      break;
    case kDacData:
      WriteDacData(value);
      break;
    default:
      break;  // a port of the adapter that does nothing here
  }
}

uint8_t Vga::In(uint16_t port) {
  switch (port) {
    case kDacData:
      return ReadDacData();
    case kInputStatus1:
      return InputStatus();
    default:
      return PortBus::kOpenBus;
  }
}

void Vga::WaitForRetraceStart() { machine_.SleepUntil(FrameStart(FrameOf(machine_.Now()) + 1)); }

}  // namespace devices
}  // namespace pc
