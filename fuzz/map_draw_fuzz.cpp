// TileMap.Draw of a map that loaded. The input's first eight bytes choose
// the scroll offset (two words) and the clip rectangle (x1, x2, y1, y2 as bytes
// scaled onto the screen); the rest is the map file. Draw writes only inside the
// clip rectangle and only pixels of the map's tiles.
#include <cstring>
#include <utility>

#include "fuzz/fuzz_machine.h"
#include "fuzz/page.h"
#include "kit/vek2.h"
#include "platform/heap.h"
#include "tiledit/tilemap.h"

namespace {

constexpr size_t kPrefix = 8;
constexpr uint8_t kBackground = 0xA5;

// 0..255 onto 0..extent - 1, both ends included.
int16_t Scaled(uint8_t byte, int extent) { return static_cast<int16_t>(byte * (extent - 1) / 255); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kPrefix) return 0;
  fuzz::FreshMachine();
  const std::string& name = fuzz::InputFile(data + kPrefix, size - kPrefix, "INPUT.VKM");
  static TileMap* map = new TileMap;
  *map = TileMap{};
  map->Init(0, 0, 200, 180);  // the editor's viewport
  if (map->Load(name) != MapLoad::Loaded) return 0;

  const int16_t pixelX = fuzz::Word(data);
  const int16_t pixelY = fuzz::Word(data + 2);
  int16_t x1 = Scaled(data[4], 320), x2 = Scaled(data[5], 320);
  int16_t y1 = Scaled(data[6], 200), y2 = Scaled(data[7], 200);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);

  const uint8_t* page = fuzz::DrawingPage(kBackground);
  if (!fuzz::Returns([&] { VekSetClip(x1, y1, x2, y2); })) return 0;  // refused rectangle
  if (!fuzz::Returns([&] { map->Draw(pixelX, pixelY); })) fuzz::Finding("Draw ended the program");

  bool used[256] = {};
  for (int i = 0; i < map->TileCount; ++i) {
    const uint8_t* tile = map->Tiles[i];
    for (uint32_t p = 4; p < map->TileBytes(); ++p) used[tile[p]] = true;
  }
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t pixel = page[y * 320 + x];
      if (pixel == kBackground) continue;
      if (x < ClipX1 || x > ClipX2 || y < ClipY1 || y > ClipY2)
        fuzz::Finding("Draw wrote outside the clip rectangle");
      if (!used[pixel]) fuzz::Finding("Draw wrote a colour that no tile holds");
    }
  }
  return 0;
}
