/*
 * Reads PNG files into a Picture and writes indexed ones, both in memory through libpng. DecodePng
 * and EncodeIndexedPng each create libpng's structures, run Decode or Encode, and destroy the
 * structures on success and failure alike. Those two inner functions hold the setjmp that OnError
 * jumps to, while Failure carries the message out to the caller. Palette files stay indexed, and
 * the other kinds are brought to 8-bit RGBA.
 */
#include "imgconv/codecs/png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

struct Failure {
  char message[200] = {};
  char first_warning[200] = {};
  int warnings = 0;
};

// libpng requires that this handler doesn't return. The message is copied first, cut to fit its
// buffer, because it is read after the jump.
void OnError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

// libpng passes over some damage with a warning (an ancillary chunk with a
// bad CRC is dropped, its transparency with it): the first is kept for the
// user, with a count of the others.
void OnWarning(png_structp png, png_const_charp message) {
  auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
  if (failure->warnings++ == 0) {
    std::snprintf(failure->first_warning, sizeof failure->first_warning, "%s", message);
  }
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // at never exceeds the size, so the subtraction can't wrap. png_error doesn't return, so the
  // copy runs with enough bytes left.
  if (count > reader->bytes.size() - reader->at) png_error(png, "the file ends early");
  std::memcpy(out, reader->bytes.data() + reader->at, count);
  reader->at += count;
}

// alpha tells whether the file has a tRNS chunk; it changes the text for plain greyscale and RGB
// alone.
const char* ColourKind(int colour_type, int bit_depth, bool alpha) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_PALETTE:
      return bit_depth < 8 ? "PNG, palette of up to 16 colours" : "PNG, 8-bit palette";
    case PNG_COLOR_TYPE_GRAY:
      return alpha ? "PNG, greyscale with transparency" : "PNG, greyscale";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return "PNG, greyscale with alpha";
    case PNG_COLOR_TYPE_RGB:
      return alpha ? "PNG, RGB with transparency" : "PNG, RGB";
    default:
      return "PNG, RGBA";
  }
}

// Everything that libpng may leave by longjmp lives in the caller's frame or
// on the heap of the objects passed in, so no destructor is skipped.
struct PngDecode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  MemoryReader reader;
  Failure failure;
  Picture picture;
  std::vector<png_bytep> rows;
  std::string problem;
  const char* kind = "";
};

// Returns false with decode.problem set, or with the libpng failure.
bool Decode(PngDecode& d, const PictureLimits& limits) {
  // Must precede the other libpng calls in this function, since an error in them jumps here.
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &d.reader, ReadFromMemory);
  // Lifts libpng's own limits on the sides, so that SizeProblem decides and gives its own message.
  png_set_user_limits(d.png, 0x7FFFFFFF, 0x7FFFFFFF);
  // Caps the memory for a single chunk at 8 MiB.
  png_set_chunk_malloc_max(d.png, 8u << 20);
  png_read_info(d.png, d.info);

  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0, interlace = 0;
  png_get_IHDR(d.png, d.info, &width, &height, &bit_depth, &colour_type, &interlace, nullptr,
               nullptr);
  if (auto problem = SizeProblem(width, height, limits)) {
    d.problem = *problem;
    return false;
  }
  const bool has_trns = png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
  d.kind = ColourKind(colour_type, bit_depth, has_trns);
  Picture& p = d.picture;
  p.width = static_cast<int32_t>(width);
  p.height = static_cast<int32_t>(height);

  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    p.indexed = true;
    // Unpacks indices of 1, 2 or 4 bits to one byte each, as the indexed row size below expects.
    png_set_packing(d.png);
    png_colorp table = nullptr;
    int count = 0;
    png_get_PLTE(d.png, d.info, &table, &count);
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    png_color_16p unused = nullptr;
    if (has_trns) png_get_tRNS(d.png, d.info, &alphas, &alpha_count, &unused);
    // Filled at the full 256 entries so that both loops can write by index, then cut to the file's
    // count: a palette of 3 colours ends with 3 entries.
    p.colours.assign(256, Colour{});
    for (int i = 0; i < count && i < 256; ++i) {
      p.colours[static_cast<size_t>(i)] = {table[i].red, table[i].green, table[i].blue, 255};
    }
    for (int i = 0; i < alpha_count && i < 256; ++i) p.colours[static_cast<size_t>(i)].a = alphas[i];
    p.colours.resize(static_cast<size_t>(std::max(count, 1)));
  } else {
    png_set_scale_16(d.png);
    png_set_expand(d.png);  // low grey depths to 8 bits, tRNS to alpha
    png_set_gray_to_rgb(d.png);
    // Adds alpha 255 where neither the file nor its tRNS chunk gave one. With the calls above,
    // each remaining colour type ends as four bytes a pixel.
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(d.png);
  // The transformations must all be requested before this call; it brings the row size checked
  // below up to date with them.
  png_read_update_info(d.png, d.info);

  const size_t per_pixel = p.indexed ? 1 : 4;
  const size_t row_bytes = size_t{width} * per_pixel;
  // The row pointers are spaced by row_bytes, so if libpng wrote longer rows they would run into
  // the next one and past the buffer.
  if (png_get_rowbytes(d.png, d.info) != row_bytes) png_error(d.png, "an unexpected row layout");
  p.pixels.resize(row_bytes * height);
  d.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = p.pixels.data() + row_bytes * y;
  // Makes all the passes of an interlaced file itself, and for that needs the pointers to all rows
  // at once.
  png_read_image(d.png, d.rows.data());
  return true;
}

struct MemoryWriter {
  std::vector<uint8_t> bytes;
};

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* writer = static_cast<MemoryWriter*>(png_get_io_ptr(png));
  writer->bytes.insert(writer->bytes.end(), data, data + count);
}

// Given explicitly because libpng would replace a null flush function with its default, which
// treats the writer as a stdio file.
void FlushNothing(png_structp) {}

struct PngEncode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Failure failure;
  MemoryWriter writer;
  std::vector<png_bytep> rows;
  png_color table[256] = {};
  png_byte alphas[256] = {};
  int alpha_count = 0;  // up to the last entry that isn't opaque
};

// pixels must hold width * height indices, one a byte and without row padding; this isn't checked
// here.
bool Encode(PngEncode& e, int32_t width, int32_t height, std::span<const uint8_t> pixels) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_set_write_fn(e.png, &e.writer, WriteToMemory, FlushNothing);
  png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(e.png, e.info, e.table, 256);
  // A tRNS chunk may be shorter than the palette, and the entries past its end are opaque. A
  // palette that is opaque throughout gets none.
  if (e.alpha_count > 0) png_set_tRNS(e.png, e.info, e.alphas, e.alpha_count, nullptr);
  png_write_info(e.png, e.info);
  e.rows.resize(static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    // libpng takes pointers to non-const rows, though writing only reads from them.
    e.rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width));
  }
  png_write_image(e.png, e.rows.data());
  png_write_end(e.png, nullptr);
  return true;
}

}  // namespace

bool LooksLikePng(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

PictureRead DecodePng(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  PngDecode d;
  d.reader.bytes = bytes;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.failure, OnError, OnWarning);
  if (d.png != nullptr) d.info = png_create_info_struct(d.png);
  // One test for both failures: info also stays null when png couldn't be created.
  if (d.info == nullptr) {
    png_destroy_read_struct(&d.png, nullptr, nullptr);
    result.problem = "not enough memory to read it";
    return result;
  }
  // d owns all that Decode builds, so it survives both a normal return and a jump.
  const bool decoded = Decode(d, limits);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (!decoded) {
    result.problem = !d.problem.empty()
                         ? d.problem
                         : "the PNG data is damaged (" + std::string(d.failure.message) + ")";
    return result;
  }
  d.picture.kind = d.kind;
  result.picture = std::move(d.picture);
  if (d.failure.warnings > 0) {
    result.warnings.push_back(
        "Warning: the PNG file is damaged and was read past it (" +
        std::string(d.failure.first_warning) + ")" +
        (d.failure.warnings > 1 ? " and in " + std::to_string(d.failure.warnings - 1) + " more places"
                                : std::string()) +
        "; what the damage held, such as its transparency, may be lost.");
  }
  return result;
}

// An empty vector means failure; the reason isn't passed on. All 256 palette entries are written,
// whichever of them the pixels use.
std::vector<uint8_t> EncodeIndexedPng(int32_t width, int32_t height,
                                      std::span<const uint8_t> pixels,
                                      std::span<const Colour, 256> colours) {
  PngEncode e;
  for (size_t i = 0; i < 256; ++i) {
    e.table[i] = {colours[i].r, colours[i].g, colours[i].b};
    e.alphas[i] = colours[i].a;
    // Ends one past the last entry that isn't opaque: if entries 0 and 5 are translucent,
    // alpha_count is 6 and entries 1 to 4 are written as 255.
    if (colours[i].a != 255) e.alpha_count = static_cast<int>(i) + 1;
  }
  e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e.failure, OnError, OnWarning);
  if (e.png != nullptr) e.info = png_create_info_struct(e.png);
  if (e.info == nullptr) {
    png_destroy_write_struct(&e.png, nullptr);
    return {};
  }
  const bool encoded = Encode(e, width, height, pixels);
  png_destroy_write_struct(&e.png, &e.info);
  if (!encoded) return {};
  // A member isn't moved from automatically on return, so without std::move the whole file would
  // be copied.
  return std::move(e.writer.bytes);
}
