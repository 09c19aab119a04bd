#include "platform/dac_colours.h"

#include <cmath>

namespace pc::devices {
namespace {

constexpr int kTextColours = 16;
constexpr int kGreys = 16;
constexpr int kHues = 24;
constexpr int kHuesPerSector = 4;
constexpr int kRings = 9;
constexpr uint8_t kFull = 63;

void Put(uint8_t* table, int index, int red, int green, int blue) {
  table[index * 3] = static_cast<uint8_t>(red);
  table[index * 3 + 1] = static_cast<uint8_t>(green);
  table[index * 3 + 2] = static_cast<uint8_t>(blue);
}

// Text colour: bit 0 blue, bit 1 green, bit 2 red, each at 42, plus 21 on all
// three for the bright half. Dark yellow is brown: its green is halved.
void PutTextColour(uint8_t* table, int index) {
  int bright = (index & 8) ? 21 : 0;
  int red = ((index & 4) ? 42 : 0) + bright;
  int green = ((index & 2) ? 42 : 0) + bright;
  int blue = ((index & 1) ? 42 : 0) + bright;
  if (index == 6) green = 21;
  Put(table, index, red, green, blue);
}

// Greys rise slowly at first, as the eye sees small steps best in the dark.
int GreyLevel(int step) {
  double fraction = static_cast<double>(step) / (kGreys - 1);
  return static_cast<int>(std::lround(kFull * std::pow(fraction, 1.3)));
}

// One channel around the hue circle, which starts at blue and runs through
// magenta, red, yellow, green and cyan: each of the six sectors of four hues
// holds one channel rising or falling between low and high.
int HueChannel(int hue, int offset, int low, int high) {
  int position = (hue + offset) % kHues;
  int sector = position / kHuesPerSector;
  int step = position % kHuesPerSector;
  int span = high - low;
  switch (sector) {
    case 0: return low + span * step / kHuesPerSector;        // rising
    case 1: case 2: return high;                              // full
    case 3: return high - span * step / kHuesPerSector;       // falling
    default: return low;                                      // off
  }
}

void PutRing(uint8_t* table, int first, int low, int high) {
  for (int hue = 0; hue < kHues; ++hue) {
    // Red rises from blue to magenta, blue falls from magenta to red,
    // green rises from red to yellow: the same curve, shifted.
    int red = HueChannel(hue, 0, low, high);
    int green = HueChannel(hue, 16, low, high);
    int blue = HueChannel(hue, 8, low, high);
    Put(table, first + hue, red, green, blue);
  }
}

}  // namespace

void FillPowerOnColours(uint8_t* table) {
  for (int i = 0; i < kTextColours; ++i) PutTextColour(table, i);
  for (int i = 0; i < kGreys; ++i) {
    int level = GreyLevel(i);
    Put(table, kTextColours + i, level, level, level);
  }
  // Three brightnesses; at each, fully saturated, half and a pale third.
  const int highs[3] = {kFull, 28, 16};
  int index = kTextColours + kGreys;
  for (int ring = 0; ring < kRings; ++ring) {
    int high = highs[ring / 3];
    int low = high * (ring % 3) / 3 + (ring % 3 == 2 ? high / 20 : 0);
    PutRing(table, index, low, high);
    index += kHues;
  }
  for (; index < 256; ++index) Put(table, index, 0, 0, 0);
}

}  // namespace pc::devices
