// An animation's frames as a viewer shows them: each frame's piece drawn on
// the screen at its offset, then disposed of as the file says.
#pragma once

#include <vector>

#include "imgconv/codecs/animation.h"
#include "imgconv/picture.h"

// One RGBA picture of the screen's size a frame, starting from a fully
// transparent screen (what browsers show under a GIF's first frame).
std::vector<Picture> ComposeFrames(const AnimationRead& animation);
