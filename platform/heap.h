// The runtime heap: a first-fit arena of VEK2_HEAP bytes (640 KiB by
// default) handing out blocks of up to 65535 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace pc {

constexpr uint32_t kMaxBlockSize = 65535;
constexpr uint32_t kDefaultHeapSize = 655360;

// nullptr when the block is larger than 65535 bytes or no free block fits.
void* GetMem(uint32_t size);
// Returns a block obtained with GetMem of the same size; neighbours merge.
void FreeMem(void* block, uint32_t size);

uint32_t MemAvail();  // total free memory in bytes
uint32_t MaxAvail();  // largest free block in bytes

// The heap is the PC's conventional memory: a block's physical address (what
// segment x 16 + offset gave on the PC, what the DMA controller is told) is
// its offset in the arena. kNoAddress for memory outside the heap.
constexpr uint32_t kNoAddress = 0xFFFFFFFF;
uint32_t PhysicalAddress(const void* block);

namespace devices {

// The heap as the machine holds it: one arena of a fixed size, handed out
// first fit in 8-byte units with no header inside the arena (the caller
// gives the size back when freeing, as on the PC). Free blocks are kept by
// offset and merge with their neighbours.
class Heap {
 public:
  // Rounded down to whole units. The arena comes zeroed from the system,
  // page by page as it is first touched, so power-on costs nothing.
  explicit Heap(uint32_t size);
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  void* GetMem(uint32_t size);
  void FreeMem(void* block, uint32_t size);
  uint32_t MemAvail() const;
  uint32_t MaxAvail() const;
  uint32_t PhysicalAddress(const void* block) const;
  // The length bytes at a physical address, or nullptr when they are not all
  // inside the arena (the DMA controller reads silence there).
  uint8_t* AtPhysical(uint32_t address, uint32_t length) const;

 private:
  uint8_t* memory_ = nullptr;
  size_t mapped_ = 0;  // bytes of the mapping, at least one
  uint32_t size_ = 0;
  std::map<uint32_t, uint32_t> free_blocks_;  // offset -> length
};

}  // namespace devices
}  // namespace pc
