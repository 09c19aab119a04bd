// The DMA controllers: the PC/AT's pair of 8237s, channels 0-3 moving bytes
// and channels 4-7 moving 16-bit words. A program points a channel at a
// buffer in memory (its address and page, its count of units minus one),
// sets its mode (read from memory for a sound card's playback, single or
// auto-initialised) and unmasks it; a device then takes unit after unit.
//
// Ports: 00h-0Fh for channels 0-3 (address and count pairs, 0Ah the mask of
// one channel, 0Bh its mode, 0Ch clears the byte flip-flop), C0h-DFh for
// channels 4-7 (the same every other port: C4h/C6h channel 5's address and
// count, D4h mask, D6h mode, D8h flip-flop), and the page registers at
// 81h-8Fh. A word channel's address counts words; its page keeps bit 0 clear.
// As on the PC the address wraps within its 64 KiB (bytes) or 128 KiB
// (words) page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/ports.h"

namespace pc {

constexpr uint16_t kDmaFirstPort = 0x00;
constexpr uint16_t kDmaLastPort = 0x0F;
constexpr uint16_t kDma16FirstPort = 0xC0;
constexpr uint16_t kDma16LastPort = 0xDF;
constexpr uint16_t kDmaPageFirstPort = 0x81;
constexpr uint16_t kDmaPageLastPort = 0x8F;
constexpr uint16_t kDmaMask = 0x0A;
constexpr uint16_t kDmaMode = 0x0B;
constexpr uint16_t kDmaFlipFlop = 0x0C;
constexpr uint16_t kDma16Mask = 0xD4;
constexpr uint16_t kDma16Mode = 0xD6;
constexpr uint16_t kDma16FlipFlop = 0xD8;
constexpr uint8_t kDmaMaskOn = 0x04;          // mask register: bit 2 masks, bits 1-0 the channel
constexpr uint8_t kDmaModeRead = 0x08;        // mode: from memory to the device
constexpr uint8_t kDmaModeAutoInit = 0x10;    // the address and count reload at the end
constexpr uint8_t kDmaModeSingle = 0x40;      // one unit a request

// The address, count and page ports of each channel.
uint16_t DmaAddressPort(int channel);
uint16_t DmaCountPort(int channel);
uint16_t DmaPagePort(int channel);

class Machine;

namespace devices {

class DmaController final : public PortDevice {
 public:
  static constexpr int kChannels = 8;

  explicit DmaController(Machine& machine) : machine_(machine) {}

  // The device on channel takes its next unit: one byte (channels 0-3) or
  // one little-endian word (4-7) into unit. False, and nothing taken, while
  // the channel is masked or not set to read from memory.
  bool Take(int channel, uint8_t* unit);
  bool Masked(int channel) const { return channels_[static_cast<size_t>(channel)].masked; }

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  struct Channel {
    uint16_t base_address = 0;
    uint16_t base_count = 0;
    uint16_t address = 0;
    uint16_t count = 0;
    uint8_t page = 0;
    uint8_t mode = 0;
    bool masked = true;
    bool reached_end = false;  // terminal count, for the status register
  };

  void WriteChannelRegister(int channel, bool count, uint8_t value);
  uint8_t ReadChannelRegister(int channel, bool count);
  void Command(bool words, uint16_t reg, uint8_t value);
  uint8_t Status(bool words);

  Machine& machine_;
  std::array<Channel, kChannels> channels_{};
  std::array<bool, 2> high_byte_{};  // the flip-flop of each controller
};

}  // namespace devices
}  // namespace pc
