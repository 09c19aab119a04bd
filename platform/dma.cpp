/*
 * Models the PC's two DMA controllers: channels 0-3 move bytes, channels 4-7 words. Out and In
 * decode a port into a page register, a channel's address or count, or a controller's command or
 * status. Take is the device's side: it fetches one unit from the memory the channel points at and
 * moves the channel on. Programs set up a channel through the ports before Take gives anything.
 */
#include "platform/dma.h"

#include <cstring>

#include "platform/machine.h"

namespace pc {
namespace {

// Indexed by channel. The ports follow no simple formula, so Out and In search for them through
// DmaPagePort.
constexpr std::array<uint16_t, devices::DmaController::kChannels> kPagePorts = {0x87, 0x83, 0x81, 0x82,
                                                                               0x8F, 0x8B, 0x89, 0x8A};
constexpr int kWordChannels = 4;  // channels 4-7
constexpr uint16_t kFirstRegister = 8;  // of each controller: status, request, mask, mode, ...
constexpr uint8_t kChannelBits = 0x03;
constexpr uint8_t kTransferBits = 0x0C;
constexpr uint8_t kModeDown = 0x20;

enum Register : uint16_t {
  kStatus = 0, kRequest = 1, kSingleMask = 2, kMode = 3, kClearFlipFlop = 4,
  kMasterClear = 5, kClearMasks = 6, kAllMasks = 7,
};

}  // namespace

uint16_t DmaAddressPort(int channel) {
  return channel < kWordChannels ? static_cast<uint16_t>(2 * channel)
                                 : static_cast<uint16_t>(kDma16FirstPort + 4 * (channel - kWordChannels));
}

uint16_t DmaCountPort(int channel) {
  return channel < kWordChannels ? static_cast<uint16_t>(2 * channel + 1)
                                 : static_cast<uint16_t>(kDma16FirstPort + 4 * (channel - kWordChannels) + 2);
}

uint16_t DmaPagePort(int channel) { return kPagePorts[static_cast<size_t>(channel)]; }

namespace devices {

// Copies the channel's next unit to the caller, who needs room for two bytes on channels 4-7. A
// masked channel, or one whose transfer bits aren't kDmaModeRead, gives false and doesn't move.
bool DmaController::Take(int channel, uint8_t* unit) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  if (c.masked || (c.mode & kTransferBits) != kDmaModeRead) return false;
  const bool words = channel >= kWordChannels;
  // Word channels keep the address in words, so it is doubled, and its top bit takes the place of
  // the page's bit 0. Page 0x03 with address 0x8000 gives 0x30000 here, but 0x38000 on a byte
  // channel.
  const uint32_t address = words ? (static_cast<uint32_t>(c.page & 0xFE) << 16) | (static_cast<uint32_t>(c.address) << 1)
                                 : (static_cast<uint32_t>(c.page) << 16) | c.address;
  const uint32_t size = words ? 2 : 1;
  if (const uint8_t* memory = machine_.heap.AtPhysical(address, size)) {
    std::memcpy(unit, memory, size);
  } else {
    // Where the heap has no memory at the address the unit is zeros, and the channel still moves
    // on.
    std::memset(unit, 0, size);
  }
  // The address wraps at 16 bits and the page stays: after 0xFFFF comes 0 in the same page.
  c.address = static_cast<uint16_t>(c.mode & kModeDown ? c.address - 1 : c.address + 1);
  // The count is one less than the units to move: from 3, the fourth call finds 0 and ends the
  // block. The register then wraps to 0xFFFF, which stays readable unless auto-init reloads it.
  if (c.count-- == 0) {  // past the last unit
    c.reached_end = true;
    if (c.mode & kDmaModeAutoInit) {
      c.address = c.base_address;
      c.count = c.base_count;
    } else {
      // Without auto-init the channel gives nothing more until the program clears its mask.
      c.masked = true;
    }
  }
  return true;
}

// Sends a 16-bit value through an 8-bit port, low byte first: 0x34 then 0x12 makes 0x1234. One
// flip-flop serves all four channels of a controller, addresses and counts, reads and writes
// alike, so an odd number of accesses leaves the next one on the other half. kClearFlipFlop brings
// it back to the low byte.
void DmaController::WriteChannelRegister(int channel, bool count, uint8_t value) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  bool& high = high_byte_[channel >= kWordChannels ? 1 : 0];
  uint16_t& base = count ? c.base_count : c.base_address;
  base = high ? static_cast<uint16_t>((base & 0x00FF) | value << 8) : static_cast<uint16_t>((base & 0xFF00) | value);
  high = !high;
  // Writing the base writes the current register with it.
  if (count) {
    c.count = c.base_count;
  } else {
    c.address = c.base_address;
  }
}

uint8_t DmaController::ReadChannelRegister(int channel, bool count) {
  machine_.SyncSound();  // the device has taken what it played up to now
  Channel& c = channels_[static_cast<size_t>(channel)];
  bool& high = high_byte_[channel >= kWordChannels ? 1 : 0];
  // Reads give the moving registers, not the base values that were written.
  uint16_t value = count ? c.count : c.address;
  uint8_t byte = static_cast<uint8_t>(high ? value >> 8 : value & 0xFF);
  high = !high;
  return byte;
}

void DmaController::Command(bool words, uint16_t reg, uint8_t value) {
  const int first = words ? kWordChannels : 0;
  const int channel = first + (value & kChannelBits);
  switch (reg) {
    case kSingleMask:
      channels_[static_cast<size_t>(channel)].masked = (value & kDmaMaskOn) != 0;
      break;
    case kMode:
      channels_[static_cast<size_t>(channel)].mode = value;
      break;
    case kClearFlipFlop:
      high_byte_[words ? 1 : 0] = false;
      break;
    case kMasterClear:
      for (int i = first; i < first + kWordChannels; ++i) channels_[static_cast<size_t>(i)] = Channel{};
      high_byte_[words ? 1 : 0] = false;
      break;
    case kClearMasks:
      for (int i = first; i < first + kWordChannels; ++i) channels_[static_cast<size_t>(i)].masked = false;
      break;
    case kAllMasks:
      // Bit i set masks the controller's channel i: 0x0E leaves only its first channel open.
      for (int i = 0; i < kWordChannels; ++i) channels_[static_cast<size_t>(first + i)].masked = (value >> i & 1) != 0;
      break;
    default:  // the command register and software requests change nothing here
      break;
  }
}

// Bits 3-0: the channels that reached their end since the last read.
uint8_t DmaController::Status(bool words) {
  // Syncing first lets an end reached by now show in this read.
  machine_.SyncSound();
  const int first = words ? kWordChannels : 0;
  uint8_t status = 0;
  for (int i = 0; i < kWordChannels; ++i) {
    Channel& c = channels_[static_cast<size_t>(first + i)];
    // Bits count within the controller: channels 5 and 7 at their end give 0x0A.
    if (c.reached_end) status = static_cast<uint8_t>(status | 1 << i);
    c.reached_end = false;
  }
  return status;
}

void DmaController::Out(uint16_t port, uint8_t value) {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (port == DmaPagePort(channel)) {
      channels_[static_cast<size_t>(channel)].page = value;
      return;
    }
  }
  if (port <= kDmaLastPort) {
    // Address and count ports alternate: port 5 is channel 2's count.
    if (port < kFirstRegister) return WriteChannelRegister(port / 2, port % 2 == 1, value);
    return Command(false, static_cast<uint16_t>(port - kFirstRegister), value);
  }
  if (port >= kDma16FirstPort && port <= kDma16LastPort && port % 2 == 0) {
    // The word controller's registers lie two ports apart. kDma16FirstPort + 6 is index 3, which
    // is channel 5's count, in step with DmaCountPort.
    const int index = (port - kDma16FirstPort) / 2;
    if (index < static_cast<int>(kFirstRegister)) {
      return WriteChannelRegister(kWordChannels + index / 2, index % 2 == 1, value);
    }
    Command(true, static_cast<uint16_t>(index - kFirstRegister), value);
  }
}

uint8_t DmaController::In(uint16_t port) {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (port == DmaPagePort(channel)) return channels_[static_cast<size_t>(channel)].page;
  }
  if (port <= kDmaLastPort) {
    if (port < kFirstRegister) return ReadChannelRegister(port / 2, port % 2 == 1);
    // Of the registers from kFirstRegister on, only the status can be read; the others answer like
    // a port with nothing behind it.
    return port == kFirstRegister + kStatus ? Status(false) : PortBus::kOpenBus;
  }
  if (port >= kDma16FirstPort && port <= kDma16LastPort && port % 2 == 0) {
    const int index = (port - kDma16FirstPort) / 2;
    if (index < static_cast<int>(kFirstRegister)) return ReadChannelRegister(kWordChannels + index / 2, index % 2 == 1);
    return index == kFirstRegister + kStatus ? Status(true) : PortBus::kOpenBus;
  }
  return PortBus::kOpenBus;
}

}  // namespace devices
}  // namespace pc
