#include "platform/display/recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/complain.h"
#include "platform/display/gif_image.h"
#include "platform/display/snapshot.h"
#include "platform/display/output_file.h"

namespace pc::display {
namespace {

constexpr int kColours = 256;
constexpr uint64_t kLongestDelay = 65535;  // centiseconds one image can carry

void FillColourMap(ColorMapObject* map, const uint8_t* dac) {
  for (int i = 0; i < map->ColorCount; ++i) {
    map->Colors[i].Red = EightBit(dac[i * 3]);
    map->Colors[i].Green = EightBit(dac[i * 3 + 1]);
    map->Colors[i].Blue = EightBit(dac[i * 3 + 2]);
  }
}

int Put(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<OutputFile*>(gif->UserData);
  return out->Write(bytes, static_cast<uint32_t>(count)) ? count : 0;
}

}  // namespace

// The recording streams into the file that replaces its target at the end.
struct Recorder::Gif {
  std::unique_ptr<OutputFile> out;
  GifFileType* file = nullptr;
  ColorMapObject* map = nullptr;
  ~Gif() {
    if (map) GifFreeMapObject(map);
    if (file) {
      int error = 0;
      EGifCloseFile(file, &error);
    }
  }
};

Recorder::Recorder(std::string path, std::string origin) : path_(std::move(path)), origin_(std::move(origin)) {}

Recorder::~Recorder() { Finish(last_micros_); }

void Recorder::Shown(const uint8_t* pixels, const uint8_t* dac, uint64_t micros) {
  last_micros_ = micros;
  if (have_pending_ && std::memcmp(pending_.pixels.data(), pixels, kDisplaySize) == 0 &&
      std::memcmp(pending_.dac.data(), dac, kDacSize) == 0) {
    return;  // the same picture stays on the screen
  }
  GifTimeline::Step step = timeline_.Changed(micros);
  if (have_pending_ && step.write) WritePending(step.delay);
  // A picture not written is merged into this one, which takes its place.
  std::memcpy(pending_.pixels.data(), pixels, kDisplaySize);
  std::memcpy(pending_.dac.data(), dac, kDacSize);
  have_pending_ = true;
}

void Recorder::Blank(uint64_t micros) {
  if (have_pending_) WritePending(timeline_.Ended(micros));
  have_pending_ = false;
}

bool Recorder::Finish(uint64_t micros) {
  Blank(micros);
  bool ok = !failed_;
  if (gif_) {
    int error = 0;
    if (EGifCloseFile(gif_->file, &error) != GIF_OK) ok = false;
    gif_->file = nullptr;
    ok = ok && gif_->out->Commit();
    if (!ok) reason_ = gif_->out->Reason();
    gif_.reset();  // what was not put in place is thrown away
  }
  failed_ = !ok;
  return ok;
}

bool Recorder::OpenFile() {
  gif_ = std::make_unique<Gif>();
  int error = 0;
  gif_->out = OpenOutputFile(path_);
  gif_->file = EGifOpen(gif_->out.get(), Put, &error);
  gif_->map = GifMakeMapObject(kColours, nullptr);
  if (!gif_->file || !gif_->map) {
    reason_ = gif_->out->Reason();
    gif_.reset();
    return false;
  }
  EGifSetGifVersion(gif_->file, true);
  file_colours_ = pending_.dac;
  FillColourMap(gif_->map, file_colours_.data());
  if (EGifPutScreenDesc(gif_->file, kScreenWidth, kScreenHeight, 8, 0, gif_->map) != GIF_OK) return false;
  // Play the recording in a loop, as a browser would.
  unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  unsigned char repeat[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif_->file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif_->file, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionBlock(gif_->file, sizeof repeat, repeat) == GIF_OK &&
         EGifPutExtensionTrailer(gif_->file) == GIF_OK;
}

// Writes the pending frame, held for delay centiseconds. A delay longer
// than one image can carry goes on in one-pixel images of the same picture.
void Recorder::WritePending(uint64_t delay) {
  if (failed_) return;
  if (!gif_) {
    if (have_written_) return;  // finished already
    if (!OpenFile()) failed_ = true;
  }
  while (!failed_ && delay > 0) {
    uint64_t part = std::min<uint64_t>(delay, kLongestDelay);
    if (!WriteImage(part)) failed_ = true;
    delay -= part;
  }
  if (failed_) {
    if (gif_ && gif_->out) reason_ = gif_->out->Reason();
    Complain("cannot write the recording " + path_ + origin_, reason_);
  }
}

// One image of the pending frame: only the part whose colours changed
// when the colours stayed the file's, the whole screen with its own colour
// table otherwise; pixels that look as before are transparent.
bool Recorder::WriteImage(uint64_t delay) {
  const bool own = pending_.dac != file_colours_;
  const bool whole = !have_written_ || written_.dac != pending_.dac;
  GifImage image = MakeGifImage(pending_.pixels.data(), pending_.dac.data(),
                                have_written_ ? written_.pixels.data() : nullptr,
                                have_written_ ? written_.dac.data() : nullptr, whole);

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = static_cast<int>(delay);
  control.TransparentColor = image.transparent < 0 ? NO_TRANSPARENT_COLOR : image.transparent;
  GifByteType extension[4];
  size_t length = EGifGCBToExtension(&control, extension);
  // Its own colours go only as far as the highest index it uses: a table
  // of 2, 4 ... 256 colours, and codes of as few bits.
  ColorMapObject* own_colours = nullptr;
  if (own) {
    int size = 2;
    while (size <= image.highest) size *= 2;
    own_colours = GifMakeMapObject(size, nullptr);
    if (!own_colours) return false;
    FillColourMap(own_colours, pending_.dac.data());
  }
  bool ok = EGifPutExtension(gif_->file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
            EGifPutImageDesc(gif_->file, image.left, image.top, image.width, image.height, false, own_colours) ==
                GIF_OK;
  // giflib takes the pixels as its own type, which is a byte here.
  for (int y = 0; ok && y < image.height; ++y) {
    ok = EGifPutLine(gif_->file, image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width),
                     image.width) == GIF_OK;
  }
  if (own_colours) GifFreeMapObject(own_colours);
  if (!ok) return false;
  written_ = pending_;
  have_written_ = true;
  return true;
}

}  // namespace pc::display
