/*
 * Decodes a JPEG from memory with libjpeg into opaque RGBA. DecodeJpeg installs the error
 * handlers, runs Decode, then releases libjpeg's state whether it worked or not. Decode fails in
 * two ways: it returns false with problem set, or OnError jumps back to its setjmp and leaves the
 * reason in message. Warnings don't stop the decoding; they are counted and the first goes to the
 * caller with the picture.
 */
#include "imgconv/codecs/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg's memory for one picture: far above what a picture within the
// limits needs.
constexpr long kMaxMemory = 256L << 20;

// base must stay the first member: libjpeg hands back a pointer to it, and the handlers cast that
// to the whole ErrorManager.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  char first_warning[JMSG_LENGTH_MAX] = {};
  int warnings = 0;
};

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  // libjpeg requires that error_exit doesn't return, so control leaves through the jump.
  std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about damaged data, which libjpeg reads past.
void OnMessage(j_common_ptr info, int level) {
  if (level != -1) return;
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (errors->warnings++ == 0) (*info->err->format_message)(info, errors->first_warning);
}

// Everything the longjmp may leave lives here, in the caller's frame.
struct JpegDecode {
  jpeg_decompress_struct info{};
  ErrorManager errors;
  Picture picture;
  std::vector<uint8_t> row;
  std::string problem;
};

bool Decode(JpegDecode& d, std::span<const uint8_t> bytes, const PictureLimits& limits) {
  // Has to be set before the first libjpeg call, as any of them may end in OnError.
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  // The memory manager exists once the decompressor is created, so the limit can't be set earlier.
  d.info.mem->max_memory_to_use = kMaxMemory;
  jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.info, TRUE);
  if (auto problem = SizeProblem(d.info.image_width, d.info.image_height, limits)) {
    d.problem = *problem;
    return false;
  }
  if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK) {
    d.problem = "a CMYK picture, as printers use; save it in RGB colours";
    return false;
  }
  // Must stand between the header, which sets a default, and the start, which fixes the
  // conversion. Greyscale files come out as three equal channels, so the loop below needs one
  // case.
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  Picture& p = d.picture;
  p.width = static_cast<int32_t>(d.info.output_width);
  p.height = static_cast<int32_t>(d.info.output_height);
  const size_t width = d.info.output_width;
  p.pixels.resize(width * d.info.output_height * 4);
  d.row.resize(width * 3);
  JSAMPROW rows[1] = {d.row.data()};
  while (d.info.output_scanline < d.info.output_height) {
    // Taken before the read, which advances output_scanline.
    const size_t y = d.info.output_scanline;
    if (jpeg_read_scanlines(&d.info, rows, 1) != 1) break;
    uint8_t* out = p.pixels.data() + y * width * 4;
    for (size_t x = 0; x < width; ++x) {
      out[4 * x] = d.row[3 * x];
      out[4 * x + 1] = d.row[3 * x + 1];
      out[4 * x + 2] = d.row[3 * x + 2];
      out[4 * x + 3] = 255;
    }
  }
  // If the loop stopped short, libjpeg raises an error here, and Decode returns false through the
  // setjmp.
  jpeg_finish_decompress(&d.info);
  p.kind = d.info.jpeg_color_space == JCS_GRAYSCALE ? "JPEG, greyscale" : "JPEG, colour";
  return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

PictureRead DecodeJpeg(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  JpegDecode d;
  d.info.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = OnError;
  d.errors.base.emit_message = OnMessage;
  const bool decoded = Decode(d, bytes, limits);
  // The messages lie in d.errors, outside what this frees, so they can still be read below.
  jpeg_destroy_decompress(&d.info);
  if (!decoded) {
    // An empty problem means that the failure came through OnError.
    result.problem = !d.problem.empty() ? d.problem
                                        : "the JPEG data is damaged (" + std::string(d.errors.message) + ")";
    return result;
  }
  if (d.errors.warnings > 0) {
    result.warnings.push_back("Warning: the JPEG file is damaged and was read past it (" +
                              std::string(d.errors.first_warning) + "); parts of it may be grey.");
  }
  result.picture = std::move(d.picture);
  return result;
}
