// The VGA adapter: mode 13h display memory, the BIOS mode switch, the DAC
// colour table and the vertical retrace.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ports.h"

namespace pc {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kDisplaySize = kScreenWidth * kScreenHeight;  // 64000 bytes at A000h
constexpr int kDacSize = 768;                               // 256 x red, green, blue

constexpr uint8_t kModeGraphics = 0x13;  // 320 x 200, 256 colours
constexpr uint8_t kModeText = 0x03;      // 80 x 25 colour text

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kInputStatus1 = 0x3DA;
constexpr uint8_t kVerticalRetraceBit = 0x08;

constexpr int kRefreshRate = 70;  // frames a second in mode 13h

// Segment A000h, offset 0: the 64000 bytes shown while mode 13h is on.
uint8_t* DisplayMemory();

// Interrupt 10h, function 00h. Mode 13h clears display memory and turns the
// graphics screen on; mode 03h shows an empty 80 x 25 text screen.
void BiosSetVideoMode(uint8_t mode);
uint8_t BiosVideoMode();

// Port I/O for the DAC (3C7h, 3C8h, 3C9h) and input status register 1 (3DAh).
void OutPortB(uint16_t port, uint8_t value);
uint8_t InPortB(uint16_t port);

// Returns at the start of the next vertical retrace, also when called while a
// retrace is in progress. The machine sleeps (window) or moves its virtual
// clock (headless) instead of spinning.
void WaitForRetraceStart();

// The adapter's colour table as it stands: 768 six-bit values. For the
// display backends and for tests; programs go through the ports.
const uint8_t* DacTable();

class Machine;

namespace devices {

// The adapter as the machine holds it: display memory, the video mode, the
// DAC behind its three ports and the retrace seen on 3DAh.
class Vga final : public PortDevice {
 public:
  explicit Vga(Machine& machine);  // power-on colours, text mode

  uint8_t* Memory() { return memory_.data(); }
  const uint8_t* Dac() const { return dac_.table.data(); }
  void SetMode(uint8_t mode);
  uint8_t Mode() const { return mode_; }
  bool GraphicsOn() const { return mode_ == kModeGraphics; }
  void WaitForRetraceStart();

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  struct DacRegisters {
    std::array<uint8_t, kDacSize> table{};
    uint8_t write_index = 0;
    uint8_t read_index = 0;
    int write_component = 0;
    int read_component = 0;
  };

  void WriteDacData(uint8_t value);
  uint8_t ReadDacData();
  uint8_t InputStatus();

  Machine& machine_;
  std::array<uint8_t, kDisplaySize> memory_{};
  uint8_t mode_ = kModeText;
  DacRegisters dac_;
  uint64_t retrace_seen_ = 0;  // the last frame whose retrace a read of 3DAh saw
};

}  // namespace devices
}  // namespace pc
