// A line of texts that moves to the left by one pixel a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kScrollerCapacity = 50;
constexpr size_t kMaxLineLength = 255;

struct TextScroller {
  std::array<std::string, kScrollerCapacity> Lines;
  int16_t Count = 0;  // texts in use
  int32_t X = 320;    // page column of the first text's left edge
  int32_t Y = 5;      // page row of the texts

  void Init();  // no texts, column 320, row 5
  // Appends a text (cut to 255 characters); a full scroller keeps its texts.
  void AddLine(const std::string& text);
  // Draws the texts that touch the page, then moves one pixel to the left.
  void Step();
};
