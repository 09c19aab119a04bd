// The runtime heap: one arena of a fixed size, handed out first fit in
// 8-byte units with no header inside the arena (the caller gives the size
// back when freeing, as on the PC). Free blocks are kept by offset and merge
// with their neighbours. Under AddressSanitizer free memory is poisoned, so a
// program reading or writing past its block into free space is caught.
#include "platform/heap.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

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

#include "platform/devices.h"

namespace pc {
namespace {

constexpr uint32_t kGranule = 8;

struct Arena {
  std::unique_ptr<uint8_t[]> memory;
  uint32_t size = 0;
  std::map<uint32_t, uint32_t> free_blocks;  // offset -> length
};

Arena arena;

uint32_t RoundUp(uint32_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

void Complain(const char* what) {
  std::fprintf(stderr, "VEK2 heap: %s\n", what);
}

}  // namespace

void* GetMem(uint32_t size) {
  if (size == 0 || size > kMaxBlockSize) return nullptr;
  uint32_t length = RoundUp(size);
  for (auto it = arena.free_blocks.begin(); it != arena.free_blocks.end(); ++it) {
    if (it->second < length) continue;
    uint32_t offset = it->first;
    uint32_t rest = it->second - length;
    arena.free_blocks.erase(it);
    if (rest > 0) arena.free_blocks.emplace(offset + length, rest);
    HEAP_UNPOISON(arena.memory.get() + offset, size);
    return arena.memory.get() + offset;
  }
  return nullptr;
}

void FreeMem(void* block, uint32_t size) {
  if (block == nullptr || size == 0) return;
  auto* bytes = static_cast<uint8_t*>(block);
  uint8_t* base = arena.memory.get();
  uint32_t length = RoundUp(size);
  if (bytes < base || bytes >= base + arena.size ||
      (bytes - base) % kGranule != 0 || static_cast<uint32_t>(bytes - base) + length > arena.size) {
    Complain("FreeMem of a block outside the heap; ignored");
    return;
  }
  uint32_t offset = static_cast<uint32_t>(bytes - base);
  HEAP_POISON(bytes, length);
  auto next = arena.free_blocks.lower_bound(offset);
  if (next != arena.free_blocks.end() && next->first < offset + length) {
    Complain("FreeMem of a block that is already free; ignored");
    return;
  }
  if (next != arena.free_blocks.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second > offset) {
      Complain("FreeMem of a block that is already free; ignored");
      return;
    }
    if (prev->first + prev->second == offset) {  // merge with the block before
      offset = prev->first;
      length += prev->second;
      arena.free_blocks.erase(prev);
    }
  }
  if (next != arena.free_blocks.end() && next->first == offset + length) {  // and after
    length += next->second;
    arena.free_blocks.erase(next);
  }
  arena.free_blocks.emplace(offset, length);
}

uint32_t MemAvail() {
  uint32_t total = 0;
  for (const auto& [offset, length] : arena.free_blocks) total += length;
  return total;
}

uint32_t MaxAvail() {
  uint32_t largest = 0;
  for (const auto& [offset, length] : arena.free_blocks) largest = std::max(largest, length);
  return largest;
}

namespace devices {

void ResetHeap(uint32_t size) {
  if (arena.memory) HEAP_UNPOISON(arena.memory.get(), arena.size);
  size = size / kGranule * kGranule;
  arena.memory = std::make_unique<uint8_t[]>(size > 0 ? size : 1);
  HEAP_POISON(arena.memory.get(), size);
  arena.size = size;
  arena.free_blocks.clear();
  if (size > 0) arena.free_blocks.emplace(0, size);
}

}  // namespace devices
}  // namespace pc
