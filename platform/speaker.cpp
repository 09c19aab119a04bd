// The timer's channel 2 as the speaker needs it: its command, its count
// written and read a byte at a time, its gate and its output on port 61h.
// Channels 0 and 1 (the system clock and memory refresh) belong to the
// machine itself: commands for them change nothing here.
#include "platform/speaker.h"

#include <algorithm>

#include "platform/machine.h"

namespace pc::devices {
namespace {

constexpr uint8_t kChannelBits = 0xC0;
constexpr uint8_t kChannel2 = 0x80;
constexpr int kAccessShift = 4;
constexpr uint8_t kAccessBits = 0x03;
constexpr int kModeShift = 1;
constexpr uint8_t kModeBits = 0x07;
constexpr uint32_t kFullCount = 65536;  // a count of 0
constexpr uint8_t kRefreshBit = 0x10;
constexpr uint8_t kOutputBit = 0x20;    // port 61h: timer 2's output
constexpr uint8_t kWritableBits = 0x0F;
// Above this the speaker's sound is out of hearing, and out of a 44.1 kHz
// recording.
constexpr double kHighestTone = 20000.0;

bool SquareWave(uint8_t mode) { return (mode & 0x03) == 3; }  // mode 3, or 7 as its alias

}  // namespace

double Speaker::Frequency() const {
  bool on = (port_b_ & kSpeakerGate) && (port_b_ & kSpeakerData) && counting_ && SquareWave(mode_);
  if (!on) return 0;
  double hz = static_cast<double>(kTimerHz) / static_cast<double>(reload_);
  return hz < kHighestTone ? hz : 0;
}

void Speaker::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case kTimerCommand:
      Command(value);
      break;
    case kTimerChannel2:
      WriteCount(value);
      break;
    case kSystemControl:
      port_b_ = static_cast<uint8_t>(value & kWritableBits);
      break;
    default:
      return;
  }
  Changed();
}

uint8_t Speaker::In(uint16_t port) {
  switch (port) {
    case kTimerChannel2:
      return ReadCount();
    case kSystemControl: {
      refresh_ = !refresh_;
      return static_cast<uint8_t>(port_b_ | (refresh_ ? kRefreshBit : 0) | (OutputHigh() ? kOutputBit : 0));
    }
    default:
      return PortBus::kOpenBus;
  }
}

void Speaker::Command(uint8_t value) {
  if ((value & kChannelBits) == 0) return machine_.system_timer.Command(value);
  if ((value & kChannelBits) != kChannel2) return;
  auto access = static_cast<Access>((value >> kAccessShift) & kAccessBits);
  if (access == Access::latch) {
    latched_ = CountNow();
    latch_held_ = true;
    read_high_next_ = false;
    return;
  }
  // A new mode stops the channel until its count is written.
  access_ = access;
  mode_ = static_cast<uint8_t>((value >> kModeShift) & kModeBits);
  counting_ = false;
  high_byte_next_ = false;
  read_high_next_ = false;
}

void Speaker::WriteCount(uint8_t value) {
  uint32_t count = reload_ == kFullCount ? 0 : reload_;
  bool complete = true;
  switch (access_) {
    case Access::low:
      count = value;
      break;
    case Access::high:
      count = static_cast<uint32_t>(value) << 8;
      break;
    case Access::low_then_high:
    case Access::latch:
      if (!high_byte_next_) {
        count = (count & 0xFF00) | value;
        complete = false;
      } else {
        count = (count & 0x00FF) | static_cast<uint32_t>(value) << 8;
      }
      high_byte_next_ = !high_byte_next_;
      break;
  }
  reload_ = count == 0 ? kFullCount : count;
  if (!complete) return;
  counting_ = true;
  loaded_at_ = machine_.Now();
}

uint8_t Speaker::ReadCount() {
  uint16_t count = latch_held_ ? latched_ : CountNow();
  bool high = access_ == Access::high || (access_ != Access::low && read_high_next_);
  if (access_ == Access::low_then_high) {
    read_high_next_ = !read_high_next_;
    if (!read_high_next_) latch_held_ = false;  // both bytes of the latch were read
  } else {
    latch_held_ = false;
  }
  return static_cast<uint8_t>(high ? count >> 8 : count & 0xFF);
}

// In mode 3 the count runs down by two, from the divisor to zero twice a
// period; in the other modes by one, once a period.
uint16_t Speaker::CountNow() const {
  if (!counting_) return static_cast<uint16_t>(reload_);
  uint64_t ticks = (machine_.Now() - loaded_at_) * kTimerHz / kMicrosPerSecond;
  uint64_t gone = SquareWave(mode_) ? 2 * (ticks % std::max<uint64_t>(reload_ / 2, 1)) : ticks % reload_;
  return static_cast<uint16_t>(reload_ - gone);
}

// The output is high while the gate is closed; counting in mode 3 it is
// high for the first half of each period.
bool Speaker::OutputHigh() const {
  if (!(port_b_ & kSpeakerGate) || !counting_ || !SquareWave(mode_)) return true;
  uint64_t ticks = (machine_.Now() - loaded_at_) * kTimerHz / kMicrosPerSecond;
  return ticks % reload_ < (reload_ + 1) / 2;
}

void Speaker::Changed() { machine_.SpeakerWritten(Frequency()); }

}  // namespace pc::devices
