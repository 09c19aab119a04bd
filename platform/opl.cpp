/*
 * Latches a register number from an index port and sends the next data byte to that register. The
 * timer registers are handled here; every other write goes to the FM emulator once the sound up to
 * that moment has been made. No clock runs the timers: their flags are worked out from elapsed
 * time whenever the status is looked at.
 */
#include "platform/opl.h"

extern "C" {
#include <adplug/nukedopl.h>
}

#include <algorithm>

#include "platform/machine.h"

namespace pc::devices {
namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr uint16_t kTimer1 = 0x02;
constexpr uint16_t kTimer2 = 0x03;
constexpr uint16_t kTimerControl = 0x04;
constexpr uint8_t kStart1 = 0x01;
constexpr uint8_t kStart2 = 0x02;
constexpr uint8_t kMask2 = 0x20;
constexpr uint8_t kMask1 = 0x40;
constexpr uint8_t kClearFlags = 0x80;
constexpr uint8_t kFlagAny = 0x80;
constexpr uint8_t kFlag1 = 0x40;
constexpr uint8_t kFlag2 = 0x20;
constexpr uint64_t kTimer1Step = 80;   // microseconds a count
constexpr uint64_t kTimer2Step = 320;
constexpr uint16_t kSecondBank = 0x100;
constexpr uint64_t kReadMicros = 1;

}  // namespace

struct Opl::Chip {
  opl3_chip state;
};

Opl::Opl(Machine& machine) : machine_(machine), chip_(std::make_unique<Chip>()) {
  OPL3_Reset(&chip_->state, kOutputRate);
}

Opl::~Opl() = default;

void Opl::Frame(int32_t& left, int32_t& right) {
  // Timer writes don't set used_, so a program that only probes the timers never starts the
  // emulator.
  if (!used_) {
    left = right = 0;
    return;
  }
  int16_t samples[2];
  OPL3_GenerateResampled(&chip_->state, samples);
  left = samples[0];
  right = samples[1];
}

void Opl::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case kOplIndex:
      index_ = value;
      return;
    case kOplIndex2:
      // The bank bit keeps second-bank numbers apart from the timers: 04h there becomes 104h and
      // goes to the emulator.
      index_ = static_cast<uint16_t>(kSecondBank | value);
      return;
    case kOplData:
    case kOplData2:
      WriteRegister(index_, value);
      return;
    default:
      return;
  }
}

// A read of the status takes a microsecond, as on the ISA bus: programs
// read it a number of times to wait between writes and for the timers.
uint8_t Opl::In(uint16_t port) {
  if (port == kOplIndex || port == kOplIndex2) {
    machine_.PassTime(kReadMicros);
    // Moves on by at least 1 us a read even if machine time stands still, so 100 reads always
    // outlast an 80 us timer.
    chip_now_ = std::max(machine_.Now(), chip_now_ + kReadMicros);
    return Status();
  }
  return PortBus::kOpenBus;
}

void Opl::WriteRegister(uint16_t reg, uint8_t value) {
  switch (reg) {
    case kTimer1:
      timer1_.value = value;
      return;
    case kTimer2:
      timer2_.value = value;
      return;
    case kTimerControl:
      TimerControl(value);
      return;
    default:
      break;
  }
  machine_.SyncSound();  // the chip plays what was written before up to now
  used_ = true;
  OPL3_WriteRegBuffered(&chip_->state, reg, value);
}

void Opl::TimerControl(uint8_t value) {
  if (value & kClearFlags) {  // the other bits are ignored with it
    Status();
    flag1_ = flag2_ = false;
    return;
  }
  const uint64_t now = ChipNow();
  Status();  // what ran out before the change stays seen
  control_ = value;
  auto start = [now](Timer& timer, bool on) {
    // Only a stopped timer gets a new start time; setting the bit again while it runs doesn't
    // restart its period.
    if (on && !timer.running) timer.started = now;
    timer.running = on;
  };
  start(timer1_, (value & kStart1) != 0);
  start(timer2_, (value & kStart2) != 0);
}

uint64_t Opl::ChipNow() {
  chip_now_ = std::max(machine_.Now(), chip_now_);
  return chip_now_;
}

bool Opl::RanOut(const Timer& timer, uint64_t step_micros) {
  if (!timer.running) return false;
  // The timer counts up from its value to 256: for timer 1, FFh gives one step of 80 us and 0
  // gives 256 steps, 20480 us.
  const uint64_t period = (256u - timer.value) * step_micros;
  return ChipNow() - timer.started >= period;
}

uint8_t Opl::Status() {
  // A mask keeps a flag from being set but doesn't hide one already set. Timer 1 alone reads as
  // C0h.
  if (!(control_ & kMask1) && RanOut(timer1_, kTimer1Step)) flag1_ = true;
  if (!(control_ & kMask2) && RanOut(timer2_, kTimer2Step)) flag2_ = true;
  uint8_t status = 0;
  if (flag1_) status |= kFlag1;
  if (flag2_) status |= kFlag2;
  if (status) status |= kFlagAny;
  return status;
}

}  // namespace pc::devices
