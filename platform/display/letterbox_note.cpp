#include "platform/display/letterbox_note.h"

#include <algorithm>
#include <vector>

#include "kit/font_data.h"

namespace pc::display {
namespace {

constexpr int kMargin = 8;  // host pixels from the window's edge and the picture
constexpr int kLineGap = 2;  // font pixels between lines
constexpr int kShortestLine = 60;  // font pixels: a line shorter than this is too short to read

const vek2::GlyphRows* Glyph(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= kGlyphCount ? &vek2::kBuiltInFont[code - 1] : nullptr;
}

int TextWidth(const std::string& text) {
  int width = 0;
  for (char c : text) {
    if (const vek2::GlyphRows* glyph = Glyph(c)) width += glyph->width;
  }
  return width;
}

// The words of text in lines of at most width font pixels; a word longer
// than a line goes on a line of its own, cut where it must be.
std::vector<std::string> Lines(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    std::string joined = line.empty() ? word : line + " " + word;
    if (TextWidth(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    while (TextWidth(word) > width && word.size() > 1) {
      size_t fits = 1;
      while (fits < word.size() && TextWidth(word.substr(0, fits + 1)) <= width) ++fits;
      lines.push_back(word.substr(0, fits));
      word = word.substr(fits);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void LetterboxNote::Set(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
}

bool LetterboxNote::Draw(SDL_Surface* surface, const Layout& layout, bool all, SDL_Rect& drawn) {
  if (!dirty_ && !all) return false;
  dirty_ = false;
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect old = shown_;
  if (old.w > 0 && !all) SDL_FillRect(surface, &old, black);
  shown_ = {};
  // The larger letterbox: the band left of the picture, or the one below it.
  const int side = layout.left, below = surface->h - layout.top - layout.height;
  SDL_Rect band = side >= below ? SDL_Rect{0, 0, side, surface->h} : SDL_Rect{0, layout.top + layout.height, surface->w, below};
  band = {band.x + kMargin, band.y + kMargin, band.w - 2 * kMargin, band.h - 2 * kMargin};
  if (!text_.empty() && band.w > 0 && band.h > 0) {
    // Three times the font's size where the longest word fits so; else
    // twice where a band holds lines of some length (long names cut), else
    // its own.
    int longest = 0;
    for (size_t at = 0, end = 0; at <= text_.size(); at = end + 1) {
      end = std::min(text_.find(' ', at), text_.size());
      longest = std::max(longest, TextWidth(text_.substr(at, end - at)));
    }
    const int scale = longest * 3 <= band.w ? 3 : band.w >= kShortestLine * 2 ? 2 : 1;
    const std::vector<std::string> lines = Lines(text_, band.w / scale);
    const int line_height = (5 + kLineGap) * scale;
    const int height = static_cast<int>(lines.size()) * line_height;
    if (height <= band.h) {
      const Uint32 ink = SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0);
      // In the band's bottom corner.
      const int top = band.y + band.h - height;
      int width = 0;
      for (size_t n = 0; n < lines.size(); ++n) {
        int x = band.x;
        const int y = top + static_cast<int>(n) * line_height;
        for (char c : lines[n]) {
          const vek2::GlyphRows* glyph = Glyph(c);
          if (!glyph) continue;
          for (int row = 0; row < glyph->height && row < 8; ++row) {
            for (int column = 0; column < glyph->width && column < 8; ++column) {
              if ((glyph->rows[row] & (0x80 >> column)) == 0) continue;
              SDL_Rect dot{x + column * scale, y + row * scale, scale, scale};
              SDL_FillRect(surface, &dot, ink);
            }
          }
          x += glyph->width * scale;
        }
        width = std::max(width, x - band.x);
      }
      shown_ = {band.x, top, width, height};
    }
  }
  // What changed: the old note's place and the new one's.
  if (old.w == 0 && shown_.w == 0) return false;
  if (old.w == 0) {
    drawn = shown_;
  } else if (shown_.w == 0) {
    drawn = old;
  } else {
    SDL_UnionRect(&old, &shown_, &drawn);
  }
  return true;
}

}  // namespace pc::display
