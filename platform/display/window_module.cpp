// The window, loaded on demand. Until graphics mode first goes on, the
// machine runs on the real clock with no window at all; then the window
// module is looked for, in this order:
//   1. beside the executable (the build tree, or programs shipped with it);
//   2. in the library folder of the installation the executable is in
//      (<prefix>/bin/../<libdir>);
//   3. in the folders of the executable's run path (a game built against
//      the installed package: the package gives it that path) and those of
//      LD_LIBRARY_PATH and the system;
//   4. by name, through the dynamic loader.
// A module that is found but can't be loaded (SDL2 missing) is reported as
// such; so is a module found nowhere.
#include "platform/display/window_module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/real_clock.h"
#include "platform/machine.h"

namespace pc::display {
namespace {

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The folders the dynamic loader searches for libraries of the executable.
std::vector<std::string> LibrarySearchPath() {
  std::vector<std::string> folders;
  void* self = ::dlopen(nullptr, RTLD_LAZY);
  if (!self) return folders;
  Dl_serinfo size{};
  if (::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
    std::vector<unsigned char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
      for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
    }
  }
  ::dlclose(self);
  return folders;
}

struct Loaded {
  Vek2WindowEntry entry = nullptr;
  std::string problem;  // why not, when entry is null
};

Loaded LoadModule() {
  const std::string name = VEK2_WINDOW_MODULE;
  const std::string program = ProgramDirectory();
  std::vector<std::string> candidates = {program + "/" + name, program + "/../" VEK2_LIBDIR "/" + name};
  for (const std::string& folder : LibrarySearchPath()) candidates.push_back(folder + "/" + name);
  void* module = nullptr;
  for (const std::string& path : candidates) {
    if (!Exists(path)) continue;
    module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, ::dlerror()};
    break;
  }
  if (!module) module = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return {nullptr, ::dlerror()};
  // The module stays loaded: the display libraries don't like to be
  // unloaded, and the machine may open the window again.
  auto entry = reinterpret_cast<Vek2WindowEntry>(::dlsym(module, kWindowEntryName));
  if (!entry) return {nullptr, name + " has no window in it"};
  return {entry, {}};
}

// The real clock, with the window loaded the first time graphics mode goes
// on; from then on everything goes to the window.
class WindowOnDemand final : public Backend {
 public:
  WindowOnDemand(const WindowOptions& options, Host& host)
      : options_(options), host_(host) {}

  uint64_t Now() const override {
    return window_ ? window_->Now() : clock_.Now();
  }

  void PassTime(uint64_t micros) override {
    if (window_) window_->PassTime(micros);
  }

  void WaitUntil(uint64_t t) override {
    if (window_) return window_->WaitUntil(t);
    clock_.WaitUntil(t);
  }

  void GraphicsMode(bool on) override {
    if (on && !window_) Load();
    if (window_) window_->GraphicsMode(on);
  }

  void Present(const uint8_t* pixels, const uint8_t* dac) override {
    if (window_) window_->Present(pixels, dac);
  }

  bool PumpEvents() override { return window_ && window_->PumpEvents(); }

  void Rest(uint64_t until) override {
    if (window_) return window_->Rest(until);
    RealClock::Rest();
  }

  bool HasWindow() const override { return window_ && window_->HasWindow(); }
  void SetTitle(const std::string& title) override {
    title_ = title;
    if (window_) window_->SetTitle(title);
  }
  void CheckDisplay() override {
    if (!window_) Load();
    window_->CheckDisplay();
  }

  // Before the window the machine has no sound: it is heard from the first
  // graphics mode on.
  void Sound(uint64_t first, const int16_t* frames, size_t count) override {
    if (window_) window_->Sound(first, frames, count);
  }

 private:
  void Load() {
    Loaded loaded = LoadModule();
    if (!loaded.entry) host_.NoWindow(loaded.problem);
    window_.reset(loaded.entry(&options_, &host_, Now()));
    if (!window_) host_.NoWindow("the window module made no window");
    if (!title_.empty()) window_->SetTitle(title_);
  }

  WindowOptions options_;
  Host& host_;
  RealClock clock_;
  std::unique_ptr<Backend> window_;
  std::string title_;  // the program's, set before the window was loaded
};

}  // namespace

std::unique_ptr<Backend> MakeWindow(const WindowOptions& options, Host& host) {
  return std::make_unique<WindowOnDemand>(options, host);
}

}  // namespace pc::display
