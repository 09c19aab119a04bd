/*
 * Renders tracker modules to 16-bit stereo samples through libxmp. OpenModule creates a context,
 * loads the bytes and starts the player; a step that fails undoes the earlier ones and gives
 * nullptr. On success the context passes to a Module, which owns it until its destructor, while
 * the calls meant for FM songs do nothing.
 */
#include "music/decoders.h"

#include <xmp.h>

#include <cstring>

namespace vek2::music {
namespace {

constexpr int kRate = 44100;

class Module final : public Track {
 public:
  explicit Module(xmp_context context) : context_(context) {}
  // Undoes OpenModule's steps in reverse order.
  ~Module() override {
    xmp_end_player(context_);
    xmp_release_module(context_);
    xmp_free_context(context_);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  bool Fm() const override { return false; }

  // libxmp's own settings (linear interpolation, its stereo separation),
  // as its xmp player renders a module.
  bool Render(int16_t* frames, size_t count, bool loop) override {
    // A frame is two 16-bit samples, so 1024 frames take 4096 bytes.
    const int bytes = static_cast<int>(count * 2 * sizeof(int16_t));
    if (ended_) {
      std::memset(frames, 0, static_cast<size_t>(bytes));
      return false;
    }
    // 0 turns off libxmp's loop check, 1 stops after one pass. Once ended_ is set, later calls
    // give silence even with loop set.
    if (xmp_play_buffer(context_, frames, bytes, loop ? 0 : 1) != 0) {
      ended_ = true;
      std::memset(frames, 0, static_cast<size_t>(bytes));
      return false;
    }
    return true;
  }

  double TickRate() const override { return 0; }
  bool Tick() override { return false; }
  void Rewind() override {}
  void SetVolume(uint8_t) override {}
  void Silence() override {}

 private:
  xmp_context context_;
  bool ended_ = false;
};

std::unique_ptr<Track> OpenModule(const std::string&, const std::vector<uint8_t>& bytes) {
  xmp_context context = xmp_create_context();
  if (!context) return nullptr;
  // libxmp takes a non-const buffer but only reads it.
  if (xmp_load_module_from_memory(context, const_cast<uint8_t*>(bytes.data()), static_cast<long>(bytes.size())) != 0) {
    xmp_free_context(context);
    return nullptr;
  }
  // Format 0 is libxmp's default, signed 16-bit stereo, which Render's byte count relies on.
  if (xmp_start_player(context, kRate, 0) != 0) {
    xmp_release_module(context);
    xmp_free_context(context);
    return nullptr;
  }
  return std::make_unique<Module>(context);
}

}  // namespace

// By the content, whatever the name.
extern const Decoder kModules = {nullptr, OpenModule};

}  // namespace vek2::music
