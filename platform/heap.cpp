// The runtime heap. Under AddressSanitizer free memory is poisoned, so a
// program reading or writing past its block into free space is caught.
#include "platform/heap.h"

#include <sys/mman.h>

#include <algorithm>
#include <iterator>
#include <new>

// GCC says it builds with AddressSanitizer one way, clang another.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK2_HEAP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VEK2_HEAP_ASAN)
#include <sanitizer/asan_interface.h>
#define HEAP_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define HEAP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define HEAP_POISON(address, size) ((void)(address), (void)(size))
#define HEAP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

#include "platform/machine.h"

namespace pc {

void* GetMem(uint32_t size) { return TheMachine().heap.GetMem(size); }
void FreeMem(void* block, uint32_t size) { TheMachine().heap.FreeMem(block, size); }
uint32_t MemAvail() { return TheMachine().heap.MemAvail(); }
uint32_t MaxAvail() { return TheMachine().heap.MaxAvail(); }
uint32_t PhysicalAddress(const void* block) { return TheMachine().heap.PhysicalAddress(block); }

namespace devices {
namespace {

constexpr uint32_t kGranule = 8;

// Sizes go up to the next whole unit: 1 becomes 8, 8 stays 8 and 13 becomes 16. GetMem and FreeMem
// must round alike, because the caller's size is the only record of a block's length.
uint32_t RoundUp(uint32_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

}  // namespace

Heap::Heap(uint32_t size) {
  size = size / kGranule * kGranule;
  // mmap refuses a length of zero, so an empty heap still maps one byte. Its free list stays empty
  // and GetMem finds nothing.
  mapped_ = size > 0 ? size : 1;
  void* memory = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  memory_ = static_cast<uint8_t*>(memory);
  HEAP_POISON(memory_, size);
  size_ = size;
  if (size > 0) free_blocks_.emplace(0, size);
}

Heap::~Heap() {
  // The poisoning belongs to the addresses and would outlive the mapping, so it is lifted before
  // they go back to the system.
  HEAP_UNPOISON(memory_, size_);
  ::munmap(memory_, mapped_);
}

void* Heap::GetMem(uint32_t size) {
  if (size == 0 || size > kMaxBlockSize) return nullptr;
  uint32_t length = RoundUp(size);
  // The map is ordered by offset, so the first block that is long enough is also the lowest one.
  // What is left of it goes back as a smaller free block.
  for (auto it = free_blocks_.begin(); it != free_blocks_.end(); ++it) {
    if (it->second < length) continue;
    uint32_t offset = it->first;
    uint32_t rest = it->second - length;
    free_blocks_.erase(it);
    if (rest > 0) free_blocks_.emplace(offset + length, rest);
    // Only the requested bytes are opened, not the rounded length: a 13-byte block takes 16, and
    // touching its last 3 is still caught.
    HEAP_UNPOISON(memory_ + offset, size);
    return memory_ + offset;
  }
  return nullptr;
}

void Heap::FreeMem(void* block, uint32_t size) {
  if (block == nullptr || size == 0) return;
  auto* bytes = static_cast<uint8_t*>(block);
  uint8_t* base = memory_;
  uint32_t length = RoundUp(size);
  if (bytes < base || bytes >= base + size_ ||
      static_cast<uint32_t>(bytes - base) % kGranule != 0 ||
      static_cast<uint32_t>(bytes - base) + length > size_) {
    Complain("FreeMem ignored", "the block is outside the heap");
    return;
  }
  uint32_t offset = static_cast<uint32_t>(bytes - base);
  HEAP_POISON(bytes, length);
  // This is the first free block at or after offset, so only it and the one before it can overlap
  // or touch the returned range. Both overlap tests come before the map is changed.
  auto next = free_blocks_.lower_bound(offset);
  if (next != free_blocks_.end() && next->first < offset + length) {
    Complain("FreeMem ignored", "the block is already free");
    return;
  }
  if (next != free_blocks_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second > offset) {
      Complain("FreeMem ignored", "the block is already free");
      return;
    }
    // With 0..15 and 24..31 free, returning 8 bytes at 16 joins the block before (offset 0, length
    // 24) and then the one after (length 32). Erasing prev leaves next valid, as a std::map erase
    // invalidates only the erased element's iterator.
    if (prev->first + prev->second == offset) {  // merge with the block before
      offset = prev->first;
      length += prev->second;
      free_blocks_.erase(prev);
    }
  }
  if (next != free_blocks_.end() && next->first == offset + length) {  // and after
    length += next->second;
    free_blocks_.erase(next);
  }
  free_blocks_.emplace(offset, length);
}

uint32_t Heap::MemAvail() const {
  uint32_t total = 0;
  for (const auto& [offset, length] : free_blocks_) total += length;
  return total;
}

// The result can exceed what one GetMem call grants: a fresh default heap reports 655360, while a
// single block ends at kMaxBlockSize.
uint32_t Heap::MaxAvail() const {
  uint32_t largest = 0;
  for (const auto& [offset, length] : free_blocks_) largest = std::max(largest, length);
  return largest;
}

uint32_t Heap::PhysicalAddress(const void* block) const {
  const auto* bytes = static_cast<const uint8_t*>(block);
  if (bytes < memory_ || bytes >= memory_ + size_) return kNoAddress;
  return static_cast<uint32_t>(bytes - memory_);
}

uint8_t* Heap::AtPhysical(uint32_t address, uint32_t length) const {
  // Written as a subtraction because address + length could wrap around in 32 bits and pass the
  // test. The first condition keeps the subtraction from going below zero.
  if (address > size_ || length > size_ - address) return nullptr;
  return memory_ + address;
}

}  // namespace devices
}  // namespace pc
