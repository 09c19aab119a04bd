#include "fuzz/fuzz_machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unordered_map>

#include <sanitizer/asan_interface.h>

#include "platform/heap.h"

// The machine's heap is one arena, so a read or write past a block stays
// inside memory that AddressSanitizer knows as valid. The fuzz targets are
// linked with --wrap for pc::GetMem and pc::FreeMem: everything outside the
// blocks handed out (free space and the rounding after each block) is kept
// poisoned, whether or not the heap does so itself, and a reader that strays
// out of its block is reported like an overflow of the C++ heap. The
// wrappers also keep the blocks that are out, so that a new input can start
// from an empty heap without a power-on.
namespace {
std::unordered_map<void*, uint32_t>& BlocksOut() {
  static auto* blocks = new std::unordered_map<void*, uint32_t>;
  return *blocks;
}
uint32_t Units(uint32_t size) { return (size + 7) / 8 * 8; }  // the arena's rounding
}  // namespace

extern "C" {
void* __real__ZN2pc6GetMemEj(uint32_t size);
void __real__ZN2pc7FreeMemEPvj(void* block, uint32_t size);

void* __wrap__ZN2pc6GetMemEj(uint32_t size) {
  void* block = __real__ZN2pc6GetMemEj(size);
  if (block != nullptr) {
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    BlocksOut()[block] = size;
  }
  return block;
}

void __wrap__ZN2pc7FreeMemEPvj(void* block, uint32_t size) {
  if (block == nullptr) return __real__ZN2pc7FreeMemEPvj(block, size);
  const auto out = BlocksOut().find(block);
  if (out == BlocksOut().end()) fuzz::Finding("a block was freed twice, or never handed out");
  if (Units(out->second) != Units(size)) fuzz::Finding("a block was freed with another size");
  ASAN_POISON_MEMORY_REGION(block, Units(size));
  BlocksOut().erase(out);
  __real__ZN2pc7FreeMemEPvj(block, size);
}
}

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The scratch folder: VEK2_FUZZ_SCRATCH when the run script gives one, else
// a fresh folder on tmpfs, removed when the fuzzer ends normally.
const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path base;
    if (const char* given = std::getenv("VEK2_FUZZ_SCRATCH"); given != nullptr && *given) {
      base = given;
    } else if (fs::is_directory("/dev/shm")) {
      base = "/dev/shm";
    } else {
      base = fs::temp_directory_path();
    }
    std::random_device random;
    fs::path made = base / ("vek2-fuzz-" + std::to_string(random()));
    fs::create_directories(made);
    static const fs::path removed = made;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removed, ignored);
    });
    return made;
  }();
  return folder;
}

// The programs' console goes to standard output; thousands of fatal reports
// a second would drown the fuzzer's own lines (on standard error).
struct QuietConsole {
  QuietConsole() {
    if (std::getenv("VEK2_FUZZ_VERBOSE") == nullptr) std::freopen("/dev/null", "w", stdout);
  }
} quiet;

}  // namespace

namespace {

uint32_t powered_size = 0;

void PowerOnWatched(const pc::MachineConfig& config) {
  BlocksOut().clear();
  powered_size = 0;
  pc::PowerOn(config);  // may end the program on a bad script
  powered_size = config.heap_size;
  // A fresh arena is one free block; its first unit is the arena's start.
  const uint32_t arena_size = pc::MemAvail();
  void* arena = __real__ZN2pc6GetMemEj(8);
  if (arena == nullptr) return;
  __real__ZN2pc7FreeMemEPvj(arena, 8);
  ASAN_POISON_MEMORY_REGION(arena, arena_size);
}

pc::MachineConfig Headless(uint32_t heap_size) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.heap_size = heap_size;
  config.seed = 1;
  return config;
}

}  // namespace

void FreshMachine(uint32_t heap_size) {
  if (heap_size != powered_size) {
    PowerOnWatched(Headless(heap_size));
    return;
  }
  // The blocks the last input left out go back; the arena is one free block
  // again, as after a power-on.
  for (const auto& [block, size] : BlocksOut()) {
    ASAN_POISON_MEMORY_REGION(block, Units(size));
    __real__ZN2pc7FreeMemEPvj(block, size);
  }
  BlocksOut().clear();
}

void PowerOnWithScript(const std::string& script) {
  pc::MachineConfig config = Headless(655360);
  config.script_text = script;
  PowerOnWatched(config);
}

const std::string& InputFile(const uint8_t* data, size_t size, const std::string& leaf) {
  static std::string name;
  name = ScratchName(leaf);
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) Finding("the scratch file can't be written");
  if (size > 0 && std::fwrite(data, 1, size, file) != size) Finding("the scratch file is short");
  std::fclose(file);
  return name;
}

std::string ScratchName(const std::string& leaf) { return (ScratchFolder() / leaf).string(); }

std::string ScratchFolderName() { return ScratchFolder().string(); }

std::string ReadWholeFile(const std::string& name) {
  std::string content;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return content;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  std::fclose(file);
  return content;
}

void Finding(const char* what) {
  std::fprintf(stderr, "FINDING: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
