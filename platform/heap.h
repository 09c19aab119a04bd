// The runtime heap: a first-fit arena of VEK2_HEAP bytes (640 KiB by
// default) handing out blocks of up to 65535 bytes.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint32_t kMaxBlockSize = 65535;
constexpr uint32_t kDefaultHeapSize = 655360;

// nullptr when the block is larger than 65535 bytes or no free block fits.
void* GetMem(uint32_t size);
// Returns a block obtained with GetMem of the same size; neighbours merge.
void FreeMem(void* block, uint32_t size);

uint32_t MemAvail();  // total free memory in bytes
uint32_t MaxAvail();  // largest free block in bytes

}  // namespace pc
