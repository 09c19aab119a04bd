// The headless backend: nothing is shown and time is virtual, moving only
// when the program waits or polls.
#include "platform/display/backend.h"

namespace pc::display {
namespace {

class HeadlessBackend final : public Backend {
 public:
  uint64_t Now() const override { return now_; }
  void PassTime(uint64_t micros) override { now_ += micros; }
  void WaitUntil(uint64_t t) override {
    if (t > now_) now_ = t;
  }
  void GraphicsMode(bool) override {}
  void Present(const uint8_t*, const uint8_t*) override {}
  bool PumpEvents() override { return false; }
  void Rest(uint64_t) override {}
  bool HasWindow() const override { return false; }
  bool Headless() const override { return true; }

 private:
  uint64_t now_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadless() { return std::make_unique<HeadlessBackend>(); }

}  // namespace pc::display
