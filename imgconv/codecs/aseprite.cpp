/*
 * Reads an Aseprite sprite and draws the cels of a frame into one picture of the sprite's full
 * size. Parse walks the frames and their chunks in file order and fills a Sprite; Compose then
 * draws a frame from it without looking at the file again. The order of reading matters: a cel
 * names its layer by index and a linked cel names an earlier frame, so both must already be
 * stored. Sprite also carries the problem and the warnings, and since Compose can add to either,
 * both entry points look at them after composing.
 */
#include "imgconv/codecs/aseprite.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kFrameHeaderSize = 16;
constexpr size_t kChunkHeaderSize = 6;
constexpr uint16_t kMagic = 0xA5E0, kFrameMagic = 0xF1FA;
constexpr uint16_t kOldPalette = 0x0004, kOldPalette64 = 0x0011, kLayer = 0x2004, kCel = 0x2005,
                   kPalette = 0x2019;
constexpr uint16_t kRawCel = 0, kLinkedCel = 1, kCompressedCel = 2;
constexpr uint16_t kVisible = 1, kBackground = 2;
constexpr uint16_t kImageLayer = 0;  // groups (1) and tilemaps (2) hold no pixels of their own
// Added up over the whole file, not per frame, and checked before a cel's pixels are allocated.
constexpr int64_t kMaxCelPixels = int64_t{64} << 20;  // all cels together

// Numbers are little-endian. These helpers don't check bounds, so each caller first makes sure
// that the bytes are there.
uint32_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
// The cast through 16 bits restores the sign: 0xFFFB becomes -5, a cel that starts left of the
// sprite or above it.
int32_t S16(std::span<const uint8_t> b, size_t at) { return static_cast<int16_t>(U16(b, at)); }

struct Layer {
  uint16_t flags = 0, type = 0, child_level = 0, blend = 0;
  uint8_t opacity = 255;
  bool shown = false;  // visible, and every group it lies in too
};

struct Cel {
  int32_t x = 0, y = 0, z = 0;
  uint8_t opacity = 255;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height x the sprite's bytes a pixel
};

// What Parse leaves for Compose. Layers and cels are tied together by the layer's index, and
// frames and durations have one entry for each frame.
struct Sprite {
  int32_t width = 0, height = 0;
  uint32_t depth = 0;  // bits a pixel: 32 RGBA, 16 greyscale, 8 indexed
  bool layer_opacity = false;
  uint8_t transparent = 0;
  std::vector<Colour> colours;
  std::vector<Layer> layers;
  std::vector<std::map<size_t, Cel>> frames;  // the cels of each frame by layer
  std::vector<int> durations;
  std::vector<std::string> warnings;
  std::string problem;
};

// Returns false so that a reader can record the problem and give up in one statement.
bool Damaged(Sprite& s, const std::string& what) {
  s.problem = what + ": the file is damaged";
  return false;
}

// Sets the entries from first to last and leaves the others as they were, so a later chunk can
// change part of the palette. The list grows when needed and never shrinks; new entries start as
// opaque black.
bool ReadPalette(std::span<const uint8_t> d, Sprite& s) {
  if (d.size() < 20) return Damaged(s, "a palette chunk ends early");
  const uint32_t size = U32(d, 0), first = U32(d, 4), last = U32(d, 8);
  // With last below 256 and first not above it, the loop below ends and the palette stays within
  // what a one-byte pixel can name.
  if (size > 256 || first > last || last >= 256) {
    return Damaged(s, "a palette of " + std::to_string(size) + " entries from " +
                          std::to_string(first) + " to " + std::to_string(last));
  }
  if (s.colours.size() < size) s.colours.resize(size, Colour{0, 0, 0, 255});
  if (s.colours.size() <= last) s.colours.resize(last + 1, Colour{0, 0, 0, 255});
  size_t at = 20;
  for (uint32_t i = first; i <= last; ++i) {
    if (at + 6 > d.size()) return Damaged(s, "a palette chunk ends early");
    const uint32_t flags = U16(d, at);
    s.colours[i] = {d[at + 2], d[at + 3], d[at + 4], d[at + 5]};
    at += 6;
    if (flags & 1) {  // a name
      if (at + 2 > d.size()) return Damaged(s, "a palette chunk ends early");
      // The name is skipped: a name of 5 bytes moves on by 7, its length word included. If it
      // reaches past the chunk, the bounds test of the next entry catches that.
      at += 2 + U16(d, at);
    }
  }
  return true;
}

// The palette of files of old: packets of entries, 8 or 6 bits a value.
bool ReadOldPalette(std::span<const uint8_t> d, bool six_bits, Sprite& s) {
  if (d.size() < 2) return Damaged(s, "a palette chunk ends early");
  const uint32_t packets = U16(d, 0);
  size_t at = 2, index = 0;
  // Filled at full size and cut to the used length at the end. Entries that the packets skip stay
  // opaque black.
  std::vector<Colour> colours(256, Colour{0, 0, 0, 255});
  size_t used = 0;
  for (uint32_t p = 0; p < packets; ++p) {
    if (at + 2 > d.size()) return Damaged(s, "a palette chunk ends early");
    // The first byte of a packet says how many entries to skip from where the last packet ended,
    // so index carries over from packet to packet.
    index += d[at];
    // A count byte can't hold 256, so 0 means that.
    const size_t count = d[at + 1] == 0 ? 256 : d[at + 1];
    at += 2;
    if (index + count > 256 || at + 3 * count > d.size()) return Damaged(s, "a palette chunk ends early");
    for (size_t i = 0; i < count; ++i, ++index, at += 3) {
      // Six-bit values are stretched to the full range: 63 becomes 255, and 32 becomes 32 * 255 /
      // 63 = 129.
      auto value = [&](uint8_t v) { return six_bits ? static_cast<uint8_t>(v * 255 / 63) : v; };
      colours[index] = {value(d[at]), value(d[at + 1]), value(d[at + 2]), 255};
      used = std::max(used, index + 1);
    }
  }
  // A file with the new palette chunk keeps that one.
  if (s.colours.empty()) s.colours.assign(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(used));
  return true;
}

// Layers are stored in file order, and their position in the list is the index that cels use. A
// group must therefore be stored too, though it has no pixels.
bool ReadLayer(std::span<const uint8_t> d, Sprite& s) {
  if (d.size() < 16) return Damaged(s, "a layer chunk ends early");
  Layer l;
  l.flags = static_cast<uint16_t>(U16(d, 0));
  l.type = static_cast<uint16_t>(U16(d, 2));
  l.child_level = static_cast<uint16_t>(U16(d, 4));
  l.blend = static_cast<uint16_t>(U16(d, 10));
  // The opacity byte counts only when the file's header flag says it is valid; otherwise the layer
  // is fully opaque.
  l.opacity = s.layer_opacity ? d[12] : 255;
  // Shown when visible and the group it is in is shown: the nearest layer
  // before it one level up.
  bool parent_shown = true;
  // One step up is enough, because the shown value found there already includes the groups further
  // out. With levels 0, 1, 1, the third layer passes over the second and takes its answer from the
  // first.
  for (size_t i = s.layers.size(); i-- > 0;) {
    if (s.layers[i].child_level < l.child_level) {
      parent_shown = s.layers[i].shown;
      break;
    }
  }
  l.shown = (l.flags & kVisible) != 0 && parent_shown;
  s.layers.push_back(l);
  return true;
}

// Stores a cel under its frame and layer; a second one for the same place replaces the first. The
// count in pixels runs on from call to call over the whole file. A true result can also mean that
// there was nothing to store.
bool ReadCel(std::span<const uint8_t> d, Sprite& s, size_t frame, const PictureLimits& limits,
             int64_t& pixels) {
  if (d.size() < 16) return Damaged(s, "a cel chunk ends early");
  const size_t layer = U16(d, 0);
  Cel cel;
  cel.x = S16(d, 2);
  cel.y = S16(d, 4);
  cel.opacity = d[6];
  const uint32_t type = U16(d, 7);
  cel.z = S16(d, 9);
  if (layer >= s.layers.size()) return Damaged(s, "a cel of layer " + std::to_string(layer) + ", which there isn't");
  if (type == kLinkedCel) {
    if (d.size() < 18) return Damaged(s, "a cel chunk ends early");
    const size_t from = U16(d, 16);
    // Only earlier frames are complete at this point, so a link to the same or a later frame can't
    // be followed.
    if (from >= frame) return Damaged(s, "a cel linked to frame " + std::to_string(from) + ", not one before it");
    const auto linked = s.frames[from].find(layer);
    // The cel is copied, so a chain needs no following: if frame 2 links to 1 and 1 to 0, frame 1
    // already holds the pixels. A link to a frame without a cel on this layer leaves this frame
    // without one too.
    if (linked != s.frames[from].end()) s.frames[frame][layer] = linked->second;
    return true;
  }
  if (type != kRawCel && type != kCompressedCel) return true;  // tilemaps: not drawn
  if (d.size() < 20) return Damaged(s, "a cel chunk ends early");
  cel.width = static_cast<int32_t>(U16(d, 16));
  cel.height = static_cast<int32_t>(U16(d, 18));
  if (cel.width == 0 || cel.height == 0) return true;
  if (cel.width > limits.max_side || cel.height > limits.max_side) {
    return Damaged(s, "a cel of " + std::to_string(cel.width) + " x " + std::to_string(cel.height));
  }
  pixels += int64_t{cel.width} * cel.height;
  if (pixels > kMaxCelPixels) return Damaged(s, "its cels hold more than " + std::to_string(kMaxCelPixels) + " pixels");
  // Parse has already limited the depth to 32, 16 or 8 bits, so this is 4, 2 or 1 bytes a pixel: a
  // cel of 100 x 50 in RGBA takes 20,000.
  const size_t bytes = static_cast<size_t>(cel.width) * static_cast<size_t>(cel.height) * (s.depth / 8);
  const std::span<const uint8_t> data = d.subspan(20);
  cel.pixels.resize(bytes);
  if (type == kRawCel) {
    if (data.size() < bytes) return Damaged(s, "a cel's pixels end early");
    std::copy_n(data.begin(), bytes, cel.pixels.begin());
  } else {
    // Goes in as the room there is and comes back as the bytes written. A stream that is too short
    // can still unpack with Z_OK, so the size has to be compared as well.
    uLongf size = static_cast<uLongf>(bytes);
    if (uncompress(cel.pixels.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK ||
        size != bytes) {
      return Damaged(s, "a cel's compressed pixels don't unpack to its size");
    }
  }
  s.frames[frame][layer] = std::move(cel);
  return true;
}

// Fills the sprite from the whole file, or sets its problem and returns false. Frames and chunks
// are each confined to the size they state, which is checked against what encloses them.
bool Parse(std::span<const uint8_t> b, const PictureLimits& limits, Sprite& s) {
  if (b.size() < kHeaderSize) return Damaged(s, "the file ends inside its header");
  const uint32_t frames = U16(b, 6);
  s.width = static_cast<int32_t>(U16(b, 8));
  s.height = static_cast<int32_t>(U16(b, 10));
  s.depth = U16(b, 12);
  s.layer_opacity = (U32(b, 14) & 1) != 0;
  s.transparent = b[28];
  // Checked before any cel is read, since ReadCel works out its buffer sizes from the depth.
  if (s.depth != 32 && s.depth != 16 && s.depth != 8) {
    s.problem = "a colour depth of " + std::to_string(s.depth) + " bits, which Aseprite doesn't write: the file is damaged";
    return false;
  }
  if (auto problem = SizeProblem(s.width, s.height, limits)) {
    s.problem = *problem;
    return false;
  }
  if (frames == 0) return Damaged(s, "a sprite of no frames");
  if (frames > static_cast<uint32_t>(kMaxFrames)) {
    s.problem = "the sprite holds " + std::to_string(frames) + " frames, more than the " +
                std::to_string(kMaxFrames) + " IMGCONV reads";
    return false;
  }
  size_t at = kHeaderSize;
  int64_t pixels = 0;
  for (uint32_t f = 0; f < frames; ++f) {
    if (at + kFrameHeaderSize > b.size()) return Damaged(s, "frame " + std::to_string(f) + " is missing");
    const uint32_t size = U32(b, at);
    // The size includes the frame's own header, so a value below 16 is impossible. Comparing with
    // what is left, instead of adding to the position, can't overflow.
    if (U16(b, at + 4) != kFrameMagic || size < kFrameHeaderSize || size > b.size() - at) {
      return Damaged(s, "frame " + std::to_string(f) + "'s header");
    }
    const uint32_t old_count = U16(b, at + 6);
    const uint32_t new_count = U32(b, at + 12);
    // The wider count is used when it is set; files that leave it at 0 have their count in the
    // older 16-bit field.
    const uint32_t chunks = new_count != 0 ? new_count : old_count;
    s.durations.push_back(static_cast<int>(U16(b, at + 8)));
    // Added before the frame's chunks are read, because ReadCel stores into this entry.
    s.frames.emplace_back();
    const std::span<const uint8_t> frame = b.subspan(at, size);
    size_t c_at = kFrameHeaderSize;
    for (uint32_t c = 0; c < chunks; ++c) {
      if (c_at + kChunkHeaderSize > frame.size()) return Damaged(s, "a chunk of frame " + std::to_string(f) + " is missing");
      const uint32_t c_size = U32(frame, c_at);
      // The size includes the chunk's six header bytes. A smaller one would make the subtraction
      // below wrap, and a size of 0 would never move on.
      if (c_size < kChunkHeaderSize || c_size > frame.size() - c_at) {
        return Damaged(s, "a chunk of frame " + std::to_string(f) + " reaches past it");
      }
      const uint32_t type = U16(frame, c_at + 4);
      const std::span<const uint8_t> data = frame.subspan(c_at + kChunkHeaderSize, c_size - kChunkHeaderSize);
      bool ok = true;
      // Chunks of other types match none of these lines and are stepped over by their size.
      if (type == kPalette) ok = ReadPalette(data, s);
      if (type == kOldPalette || type == kOldPalette64) ok = ReadOldPalette(data, type == kOldPalette64, s);
      if (type == kLayer) ok = ReadLayer(data, s);
      if (type == kCel) ok = ReadCel(data, s, f, limits, pixels);
      if (!ok) return false;
      c_at += c_size;
    }
    // Moves on by the frame's stated size, so bytes left after its last chunk are skipped.
    at += size;
  }
  if (s.depth == 8 && s.colours.empty()) return Damaged(s, "an indexed sprite without a palette");
  return true;
}

// src over dst, 8 bits a value, src's alpha scaled by opacity.
void Over(uint8_t* dst, Colour src, uint32_t opacity) {
  // An alpha of 200 at opacity 128 gives 200 * 128 / 255 = 100.
  const uint32_t sa = src.a * opacity / 255;
  if (sa == 0) return;
  // An opaque source hides what is below, and an empty pixel has no colour to mix in, so the
  // source's colour is taken unchanged.
  if (sa == 255 || dst[3] == 0) {
    dst[0] = src.r, dst[1] = src.g, dst[2] = src.b, dst[3] = static_cast<uint8_t>(sa);
    return;
  }
  // The part of dst that still shows. Colours aren't premultiplied, so each is weighted by its
  // alpha and the sum divided by the total. Red 255 at alpha 128 over opaque black: da = 127, a =
  // 255, and red becomes (255 * 128 + 127) / 255 = 128. Here a is at least 1, since sa is, and at
  // most 255.
  const uint32_t da = dst[3] * (255 - sa) / 255;
  const uint32_t a = sa + da;
  const uint8_t s[3] = {src.r, src.g, src.b};
  for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((s[c] * sa + dst[c] * da + a / 2) / a);
  dst[3] = static_cast<uint8_t>(a);
}

// Frame f of the sprite: indexed with the sprite's palette, or RGBA.
Picture Compose(Sprite& s, size_t f, bool& warned_blend) {
  Picture p;
  p.width = s.width;
  p.height = s.height;
  const auto width = static_cast<size_t>(s.width);
  const size_t count = width * static_cast<size_t>(s.height);
  p.indexed = s.depth == 8;
  bool background = false;
  // The cels in the order Aseprite draws them: by layer, moved by their z.
  std::vector<std::pair<size_t, const Cel*>> order;
  // The pointers lead into the frame's map, which isn't changed while they are in use.
  for (const auto& [layer, cel] : s.frames[f]) order.emplace_back(layer, &cel);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // A layer's index plus its cel's z gives its place, and on a tie the lower z is drawn first.
    // Layer 1 with z 1 and layer 2 with z 0 both give 2, so layer 2 goes first and layer 1 ends up
    // above it.
    const int64_t ka = static_cast<int64_t>(a.first) + a.second->z, kb = static_cast<int64_t>(b.first) + b.second->z;
    return ka != kb ? ka < kb : a.second->z < b.second->z;
  });
  if (p.indexed) {
    // Pixels that no cel covers keep this index; in the other depths they stay at alpha 0.
    p.pixels.assign(count, s.transparent);
  } else {
    p.pixels.assign(count * 4, 0);
  }
  for (const auto& [index, cel] : order) {
    const Layer& layer = s.layers[index];
    if (!layer.shown || layer.type != kImageLayer) continue;
    background = background || (layer.flags & kBackground) != 0;
    // The flag belongs to the caller and is passed along from frame to frame, so the warning
    // appears once for a sprite, not once for each frame.
    if (layer.blend != 0 && !warned_blend) {
      warned_blend = true;
      s.warnings.push_back("Warning: a layer's blend mode is drawn as normal, the one IMGCONV draws.");
    }
    // The two opacities multiply: 128 and 128 give 64.
    const uint32_t opacity = uint32_t{cel->opacity} * layer.opacity / 255;
    for (int32_t y = 0; y < cel->height; ++y) {
      // Cels may lie partly or wholly outside the sprite, and what falls outside is skipped: at x
      // = -3 the first three columns aren't drawn.
      const int64_t sy = int64_t{cel->y} + y;
      if (sy < 0 || sy >= s.height) continue;
      for (int32_t x = 0; x < cel->width; ++x) {
        const int64_t sx = int64_t{cel->x} + x;
        if (sx < 0 || sx >= s.width) continue;
        const size_t in = static_cast<size_t>(y) * static_cast<size_t>(cel->width) + static_cast<size_t>(x);
        const size_t out = static_cast<size_t>(sy) * width + static_cast<size_t>(sx);
        if (p.indexed) {
          // Indices are kept as they are: the transparent one alone lets
          // what is below show, on every layer but the background.
          const uint8_t v = cel->pixels[in];
          if (v != s.transparent || (layer.flags & kBackground) != 0) p.pixels[out] = v;
        } else if (s.depth == 16) {
          // A greyscale pixel is a value and an alpha; the value serves as red, green and blue.
          const uint8_t v = cel->pixels[2 * in];
          Over(p.pixels.data() + 4 * out, {v, v, v, cel->pixels[2 * in + 1]}, opacity);
        } else {
          const uint8_t* px = cel->pixels.data() + 4 * in;
          Over(p.pixels.data() + 4 * out, {px[0], px[1], px[2], px[3]}, opacity);
        }
      }
    }
  }
  if (p.indexed) {
    // The transparent index may lie past the palette's end. With 16 colours and transparent index
    // 20 the list gets 21 entries, so that index has an entry too.
    const size_t entries = std::max<size_t>(s.colours.size(), size_t{s.transparent} + 1);
    p.colours.assign(entries, Colour{0, 0, 0, 255});
    std::copy(s.colours.begin(), s.colours.end(), p.colours.begin());
    for (Colour& c : p.colours) c.a = 255;  // the palette's own alpha is not the sprite's
    // A background layer covers the sprite: then no pixel is see-through.
    if (!background) p.colours[s.transparent].a = 0;
    // Looks at the finished picture, so a bad index counts only where it ends up showing; one in a
    // hidden layer or under another pixel doesn't refuse the file.
    const auto past = std::find_if(p.pixels.begin(), p.pixels.end(),
                                   [&](uint8_t v) { return v >= p.colours.size(); });
    if (past != p.pixels.end()) {
      s.problem = "a pixel names colour " + std::to_string(*past) + " of a palette of " +
                  std::to_string(s.colours.size()) + " entries: the file is damaged";
    }
  }
  p.kind = std::string("Aseprite, ") + (s.depth == 8 ? "indexed" : s.depth == 16 ? "greyscale" : "RGBA");
  return p;
}

}  // namespace

// Needs just the first six bytes: the mark follows the four-byte file size and is stored as E0 A5.
bool LooksLikeAseprite(std::span<const uint8_t> bytes) {
  return bytes.size() >= 6 && U16(bytes, 4) == kMagic;
}

// Converts the first frame only, but parses the whole file, so damage in a later frame refuses it
// as well.
PictureRead DecodeAseprite(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  Sprite s;
  if (!Parse(bytes, limits, s)) {
    result.problem = s.problem;
    return result;
  }
  bool warned = false;
  Picture first = Compose(s, 0, warned);
  // Compose hands back a picture even when it finds a bad index, so the problem text decides.
  if (!s.problem.empty()) {
    result.problem = s.problem;
    return result;
  }
  // Copied after composing, because Compose may have added the blend warning.
  result.warnings = s.warnings;
  if (s.frames.size() > 1) {
    result.warnings.push_back("Warning: the sprite holds " + std::to_string(s.frames.size()) +
                              " frames; the first was converted, " +
                              std::to_string(s.frames.size() - 1) +
                              " left out (--frames converts them all).");
  }
  result.picture = std::move(first);
  return result;
}

AnimationRead DecodeAsepriteFrames(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  AnimationRead result;
  Sprite s;
  if (!Parse(bytes, limits, s)) {
    result.problem = s.problem;
    return result;
  }
  result.width = s.width;
  result.height = s.height;
  bool warned = false;
  for (size_t f = 0; f < s.frames.size(); ++f) {
    Picture frame = Compose(s, f, warned);
    if (!s.problem.empty()) {
      result.problem = s.problem;
      // A failure in a later frame leaves none of the earlier ones behind.
      result.pieces.clear();
      return result;
    }
    // Each piece is a finished frame of full size at 0,0 that replaces the screen, so nothing of
    // the frame before it shows through.
    result.pieces.push_back({std::move(frame), 0, 0, Disposal::kKeep, false, s.durations[f]});
  }
  result.warnings = s.warnings;
  // There is a first piece to ask, since Parse refuses a sprite of no frames.
  result.kind = result.pieces.front().picture.kind + ", " + std::to_string(s.frames.size()) + " frames";
  return result;
}
