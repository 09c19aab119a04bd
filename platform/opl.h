// The FM synthesis chip of the AdLib and the Sound Blasters: a Yamaha
// OPL3 (compatible with the AdLib's OPL2) at ports 388h-38Bh. A program
// writes a register's number to 388h (38Ah for the second bank of an
// OPL3) and its value to 389h (38Bh). Reading 388h gives the status:
// bit 7 an interrupt, bit 6 timer 1 and bit 5 timer 2 ran out; bits 2-1
// clear (an OPL2 would set them). Register 02h and 03h load timer 1
// (80 us steps) and timer 2 (320 us steps), 04h starts them (bits 0, 1),
// masks them (bits 6, 5) and with bit 7 clears the status, as the usual
// AdLib detection routine expects. The sound comes from the Nuked OPL3
// emulator, fed each write at its machine time.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ports.h"

namespace pc {

constexpr uint16_t kOplIndex = 0x388;   // also the status
constexpr uint16_t kOplData = 0x389;
constexpr uint16_t kOplIndex2 = 0x38A;  // the OPL3's second bank
constexpr uint16_t kOplData2 = 0x38B;

class Machine;

namespace devices {

class Opl final : public PortDevice {
 public:
  explicit Opl(Machine& machine);
  ~Opl() override;
  Opl(const Opl&) = delete;
  Opl& operator=(const Opl&) = delete;

  // The chip's sound for the machine's next output frame (44.1 kHz).
  void Frame(int32_t& left, int32_t& right);
  // Whether anything was ever written (a chip never used costs nothing).
  bool Used() const { return used_; }

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  struct Timer {
    uint8_t value = 0;
    bool running = false;
    uint64_t started = 0;  // the chip's time (ChipNow)
  };
  struct Chip;

  void WriteRegister(uint16_t reg, uint8_t value);
  void TimerControl(uint8_t value);
  bool RanOut(const Timer& timer, uint64_t step_micros);
  // Machine time, but never less than the status reads since have taken: a
  // machine on a real clock (window, web page) may read the status faster
  // than the ISA bus would, and a program timing the chip by its reads
  // (the AdLib detection) must see that time pass all the same.
  uint64_t ChipNow();
  uint8_t Status();

  Machine& machine_;
  std::unique_ptr<Chip> chip_;
  uint16_t index_ = 0;
  bool used_ = false;
  uint64_t chip_now_ = 0;
  Timer timer1_;
  Timer timer2_;
  uint8_t control_ = 0;    // register 04h
  bool flag1_ = false;     // the status flags, kept until cleared
  bool flag2_ = false;
};

}  // namespace devices
}  // namespace pc
