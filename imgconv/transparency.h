// Which pixels of a picture are see-through: the picture's own (a GIF's
// transparent index, a PNG's alpha or tRNS) and those of a colour key the
// user names (--transparent), all of them the kit's transparent colour 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imgconv/picture.h"

// The colour key of --transparent: a colour "#RRGGBB", or an entry of a
// palette picture's table.
struct ColourKey {
  std::optional<int> index;
  Colour colour;  // when there is no index
};

// "#RRGGBB" or an index 0..255; nothing when the text is neither.
std::optional<ColourKey> ParseColourKey(std::string_view text);

// The key as the user wrote it, for messages.
std::string KeyText(const ColourKey& key);

// Makes the key's pixels transparent (alpha 0): the matching table entries of
// a palette picture, the matching pixels of a true-colour one. Empty, or why
// the key can't apply (an index for a true-colour picture, or past the
// table); a key that no pixel has gives a warning line.
std::string ApplyColourKey(Picture& picture, const ColourKey& key,
                           std::vector<std::string>& warnings);

// A palette picture whose pixels use a transparent entry (alpha below 128):
// the first such entry trades places with entry 0, colour and pixels alike,
// and the pixels of any other transparent entry become 0 too, so the picture
// looks the same and its see-through pixels are colour 0. Nothing changes in
// a picture without transparent pixels.
void MoveTransparentToZero(Picture& picture);
