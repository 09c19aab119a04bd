// Shared set-up for the show's unit tests: a headless machine with a fixed
// seed, the kit open with two pages, page 1 selected and cleared to 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/vek2.h"

namespace showcase_test {

constexpr uint32_t kSeed = 1234;

// Powers the machine on headless and puts the kit back as it is at program
// start (no pages open).
void PowerOnHeadless(uint32_t seed = kSeed, const std::string& script = {},
                     uint32_t heap_size = 655360);

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static uint8_t Pixel(int x, int y) { return Pages[1][y * 320 + x]; }
};

}  // namespace showcase_test
