// The display of a console program that never opens a window (IMGCONV):
// the real clock, and no screen. Such a program links this in place of the
// window module's loader (window_module.cpp), so that it carries no dynamic
// loading and can be linked whole, the C library too. Graphics mode, which
// it never asks for, ends it as a window that can't be opened would.
#include "platform/display/backend.h"
#include "platform/display/real_clock.h"

namespace pc::display {
namespace {

constexpr const char* kNoWindow = "this program has no window";

class ConsoleOnly final : public Backend {
 public:
  explicit ConsoleOnly(Host& host) : host_(host) {}

  uint64_t Now() const override { return clock_.Now(); }
  void PassTime(uint64_t) override {}
  void WaitUntil(uint64_t t) override { clock_.WaitUntil(t); }
  void GraphicsMode(bool on) override {
    if (on) host_.NoWindow(kNoWindow);
  }
  void Present(const uint8_t*, const uint8_t*) override {}
  bool PumpEvents() override { return false; }
  void Rest(uint64_t) override { RealClock::Rest(); }
  bool HasWindow() const override { return false; }
  void CheckDisplay() override { host_.NoWindow(kNoWindow); }

 private:
  Host& host_;
  RealClock clock_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindow(const WindowOptions&, Host& host) {
  return std::make_unique<ConsoleOnly>(host);
}

}  // namespace pc::display
