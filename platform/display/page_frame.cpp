/*
 * Keeps two copies of the screen, the frame taken last and the one the canvas shows, so that
 * painting converts only where they differ. Take updates the first; Paint brings the second and
 * the canvas up to it, so frames taken between two paints are simply passed over. Nothing here
 * locks, so the two calls must not overlap.
 */
#include "platform/display/page_frame.h"

#include <bit>
#include <cstring>

#include "platform/display/snapshot.h"

namespace pc::display {
namespace {

// Eight pixels are read as one word: its lowest byte is the leftmost pixel.
static_assert(std::endian::native == std::endian::little);
constexpr size_t kWordPixels = sizeof(uint64_t);
constexpr size_t kBlockWords = 4;
constexpr size_t kBlockPixels = kWordPixels * kBlockWords;
// The loops step by whole words or blocks and have no tail: 64000 / 32 = 2000 blocks, 768 / 8 = 96
// words.
static_assert(PageFrame::kPixels % kBlockPixels == 0 && PageFrame::kColourBytes % kWordPixels == 0);
using Block = std::array<uint64_t, kBlockWords>;

Block BlockAt(const uint8_t* bytes) {
  Block block;
  std::memcpy(block.data(), bytes, kBlockPixels);
  return block;
}

bool SameBlock(const Block& a, const Block& b) {
  return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t bytes) {
  uint64_t differ = 0;
  for (size_t at = 0; at < bytes; at += kWordPixels) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + at, kWordPixels);
    std::memcpy(&y, b + at, kWordPixels);
    differ |= x ^ y;
  }
  return differ == 0;
}

}  // namespace

bool PageFrame::Take(const uint8_t* pixels, const uint8_t* dac) {
  // Compared eight pixels a step up to the first that differ, and from there
  // on copied whole: a frame that changed costs little more than the copy,
  // one that didn't a compare.
  uint8_t* shown = shown_.data();
  size_t same = 0;
  for (; same < kPixels; same += kWordPixels) {
    uint64_t now = 0, before = 0;
    std::memcpy(&now, pixels + same, kWordPixels);
    std::memcpy(&before, shown + same, kWordPixels);
    if (now != before) break;
  }
  // A first frame of zeros equals the initial shown_, so only taken_ makes it count as changed.
  bool changed = !taken_ || same < kPixels;
  taken_ = true;
  if (same < kPixels) std::memcpy(shown + same, pixels + same, kPixels - same);
  if (!SameBytes(shown + kPixels, dac, kColourBytes)) {
    std::memcpy(shown + kPixels, dac, kColourBytes);
    changed = true;
  }
  return changed;
}

void PageFrame::PaintColours() {
  const uint8_t* dac = shown_.data() + kPixels;
  for (size_t i = 0; i < colours_.size(); ++i) {
    // Red goes in the low byte: widened values R 0x12, G 0x34, B 0x56 give 0xFF563412.
    colours_[i] = 0xFF000000u | uint32_t{EightBit(dac[i * 3 + 2])} << 16 |
                  uint32_t{EightBit(dac[i * 3 + 1])} << 8 | EightBit(dac[i * 3]);
  }
  std::memcpy(painted_.data() + kPixels, dac, kColourBytes);
}

const uint32_t* PageFrame::Paint() {
  // New colours alter pixels whose indices stayed, so no block may be skipped. This must be
  // compared before PaintColours copies the DAC into painted_. On the first paint, zeros could
  // match the initial painted_ and leave the canvas unfilled.
  const bool all = !painted_any_ || !SameBytes(painted_.data() + kPixels, shown_.data() + kPixels, kColourBytes);
  painted_any_ = true;
  if (all) PaintColours();
  uint8_t* painted = painted_.data();
  for (size_t at = 0; at < kPixels; at += kBlockPixels) {
    const Block now = BlockAt(shown_.data() + at);
    const Block before = BlockAt(painted + at);
    if (!all && SameBlock(now, before)) continue;
    std::memcpy(painted + at, now.data(), kBlockPixels);
    uint32_t* out = canvas_.data() + at;
    for (uint64_t word : now) {
      for (size_t i = 0; i < kWordPixels; ++i, word >>= 8) *out++ = colours_[word & 0xFF];
    }
  }
  return canvas_.data();
}

}  // namespace pc::display
