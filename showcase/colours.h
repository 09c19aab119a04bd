// The palette entries the show draws with. VekOpen loads the kit's default
// palette; the show changes 9, 16..18 and 20..89 as it runs.
#pragma once

#include <cstdint>

constexpr uint8_t kShadowColour = 8;       // dark grey, under every text
constexpr uint8_t kBackgroundColour = 9;   // light blue, faded to black
constexpr uint8_t kOutlineColour = 14;     // yellow, the clip rectangle's border
constexpr uint8_t kTextColour = 15;        // white
constexpr uint8_t kStarColourBase = 15;    // layer L draws in colour 15 + L
constexpr uint8_t kFirstStarColour = 16;   // layer 1, the brightest
constexpr uint8_t kFirstTrailColour = 20;  // seven ramps of ten entries
constexpr int kTrailRampSize = 10;
constexpr int kTrailRampCount = 7;
