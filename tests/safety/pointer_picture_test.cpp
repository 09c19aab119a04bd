// A pointer picture from ARROW.VKI, whatever its size and hotspot, is drawn
// and hidden without writing outside its blocks, and hiding it gives back the
// screen as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>

#include "kit/vek2.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/vga.h"
#include "sandbox.h"
#include "tiledit/mouse.h"

namespace safety {
namespace {

constexpr uint8_t kScreenColour = 0x21;
constexpr uint8_t kGuard = 0x5A;
constexpr uint32_t kGuardSize = 4096;

struct Case {
  const char* name;
  int16_t width, height;  // of the picture
  int16_t hotX, hotY;
  int16_t mouseX, mouseY;  // where the pointer is shown
};

// Pictures so wide or tall (or hotspots so far off) that the pointer's far
// corner passes the largest 16-bit coordinate.
const Case kCases[] = {
    {"Wide", 32600, 1, 0, 0, 319, 0},
    {"Tall", 1, 32600, 0, 0, 0, 199},
    {"WideAndTwoRows", 32500, 2, 0, 0, 300, 100},
    {"HotspotFarLeft", 10, 1, -32760, 0, 0, 0},
    {"Ordinary", 10, 16, 0, 0, 319, 199},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PointerPicture : public testing::TestWithParam<Case> {};

TEST_P(PointerPicture, StaysInsideItsBlocksAndRestoresTheScreen) {
  const Case& c = GetParam();
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  ASSERT_TRUE(VekOpen(0));
  VekClear(kScreenColour);
  MouseReset();

  Sandbox box;
  Bytes picture(4, '\0');
  picture[0] = static_cast<char>(c.width & 0xFF);
  picture[1] = static_cast<char>(c.width >> 8);
  picture[2] = static_cast<char>(c.height & 0xFF);
  picture[3] = static_cast<char>(c.height >> 8);
  picture += Bytes(static_cast<size_t>(c.width * c.height), '\x07');
  WriteFile(box / "ARROW.VKI", picture);

  ASSERT_TRUE(LoadPointer((box / "ARROW.VKI").string(), c.hotX, c.hotY));
  // The heap is first fit: the guard lies right after the pointer's blocks.
  auto* guard = static_cast<uint8_t*>(pc::GetMem(kGuardSize));
  ASSERT_NE(guard, nullptr);
  std::memset(guard, kGuard, kGuardSize);

  MouseX = c.mouseX;
  MouseY = c.mouseY;
  ShowPointer();
  MovePointer();
  HidePointer();

  for (uint32_t i = 0; i < kGuardSize; ++i)
    ASSERT_EQ(guard[i], kGuard) << "the pointer wrote past its block at guard byte " << i;
  const uint8_t* screen = pc::DisplayMemory();
  for (int i = 0; i < kPageSize; ++i)
    ASSERT_EQ(screen[i], kScreenColour) << "pixel " << i << " not restored";
  pc::PowerOff();
}

INSTANTIATE_TEST_SUITE_P(Pictures, PointerPicture, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace safety
