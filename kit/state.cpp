// The kit's state, the video mode and the virtual pages.
#include <cstring>

#include "kit/fatal.h"
#include "kit/vek2.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/vga.h"

uint8_t ScreenPalette[kPaletteSize];
uint8_t* Pages[kMaxPages + 1];
uint8_t DefaultPalette[kPaletteSize];
uint8_t PageCount = 0;
int16_t ClipX1 = 0, ClipY1 = 0, ClipX2 = pc::kScreenWidth - 1, ClipY2 = pc::kScreenHeight - 1;
uint8_t CurrentPage = 0;
uint8_t* CurrentPageBase = nullptr;

namespace vek2 {
// From a successful VekOpen to VekClose. VekClose leaves CurrentPageBase as
// it was, so this flag, not the pointer, tells whether drawing may go on.
bool kitOpen = false;
}  // namespace vek2

namespace {

// The kit as a program starts: closed, no pages, the whole screen as clip
// rectangle. A new machine has a new heap, so pages held before are gone.
void PowerOnState() {
  std::memset(ScreenPalette, 0, sizeof ScreenPalette);
  std::memset(DefaultPalette, 0, sizeof DefaultPalette);
  for (uint8_t*& page : Pages) page = nullptr;
  PageCount = 0;
  ClipX1 = 0;
  ClipY1 = 0;
  ClipX2 = pc::kScreenWidth - 1;
  ClipY2 = pc::kScreenHeight - 1;
  CurrentPage = 0;
  CurrentPageBase = nullptr;
  vek2::kitOpen = false;
  vek2::NoteShortage({});
}
[[maybe_unused]] const bool kPowerOnStateRegistered = pc::RegisterPowerOnReset(PowerOnState);

void FreePages(uint8_t count) {
  for (uint8_t i = 1; i <= count; ++i) {
    pc::FreeMem(Pages[i], kPageSize);
    Pages[i] = nullptr;
  }
}

// A second VekOpen while open gives back what the first one took, so that
// nothing leaks; the display memory stays the selected page meanwhile.
void ReleaseHeldPages() {
  if (PageCount == 0) return;
  FreePages(PageCount);
  PageCount = 0;
  CurrentPage = 0;
  CurrentPageBase = Pages[0];
}

}  // namespace

bool VekOpen(uint8_t count) {
  if (count > kMaxPages) {
    vek2::FatalErrorInTextMode(vek2::kProgrammingError,
                               "Illefal number of virtual pages in function VekOpen.");
  }
  vek2::kitOpen = false;
  ReleaseHeldPages();
  if (pc::MemAvail() < uint32_t{count} * kPageSize) return false;
  for (uint8_t i = 1; i <= count; ++i) {
    void* page = pc::MaxAvail() < kPageSize ? nullptr : pc::GetMem(kPageSize);
    if (page == nullptr) {
      FreePages(i - 1);
      return false;
    }
    Pages[i] = static_cast<uint8_t*>(page);
  }
  pc::BiosSetVideoMode(pc::kModeGraphics);
  Pages[0] = pc::DisplayMemory();
  PageCount = count;
  vek2::kitOpen = true;
  VekSetClip(0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  VekSelPage(0);
  std::memcpy(DefaultPalette, DefaultPaletteTable, kPaletteSize);
  VekSetPalette(DefaultPaletteTable);
  VekGetPalette(ScreenPalette);
  return true;
}

void VekClose() {
  pc::BiosSetVideoMode(pc::kModeText);
  FreePages(PageCount);
  PageCount = 0;
  vek2::kitOpen = false;
}

void VekSelPage(uint8_t page) {
  if (page > PageCount) {
    VekClose();
    VekErrorTitle("Progamming error occured");  // spelt so on purpose: this report only
    pc::console::Write(std::string(1, pc::console::kBell));
    pc::EndProgram(vek2::kFatalExitStatus,
                   {"You tried to acces un-allocated virtual page in procedure VekSelPage"});
  }
  CurrentPage = page;
  CurrentPageBase = Pages[page];
}

uint8_t VekGetPage() { return CurrentPage; }

void VekShowPage() {
  vek2::RequireOpen("VekShowPage");
  uint8_t* screen = pc::DisplayMemory();
  if (CurrentPageBase != screen) std::memcpy(screen, CurrentPageBase, kPageSize);
}
