// A note of the window's (a screenshot or recording written) drawn in the
// letterbox beside or below the picture, in the kit's built-in font, never
// over the picture: the one place it is seen in full screen, where the
// window's title is not.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/display/presentation.h"

namespace pc::display {

class LetterboxNote {
 public:
  // The note to show from now on; empty for none.
  void Set(const std::string& text);
  // Draws the note, or clears where the last one stood, into the window's
  // surface around the picture at layout, when it changed or the whole
  // surface was drawn again (all). drawn: the rectangle that changed;
  // false when none did.
  bool Draw(SDL_Surface* surface, const Layout& layout, bool all, SDL_Rect& drawn);

 private:
  std::string text_;
  bool dirty_ = false;
  SDL_Rect shown_{};  // where the last note stands, empty for none
};

}  // namespace pc::display
