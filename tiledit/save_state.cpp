#include "tiledit/save_state.h"

#include <cstdint>

#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/window_title.h"
#include "tiledit/editor.h"
#include "tiledit/mouse.h"
#include "tiledit/tilemap.h"

namespace {

constexpr char kUnsavedMark[] = " *";
constexpr char kNotSaved[] = "Map not saved:";
constexpr char kCloseAgain[] = "Not saved: close again to quit";
constexpr uint32_t kNoticeMs = 4000;  // long enough to read twice
constexpr uint32_t kDayMs = 24 * 60 * 60 * 1000;
// Inside the button bar, right of the "Save" button.
constexpr int16_t kNoticeLeft = 130;
constexpr int16_t kNoticeTop = 181;
constexpr int16_t kNoticeRight = 317;
constexpr int16_t kNoticeBottom = 198;
constexpr int16_t kTextX = 132;
constexpr int16_t kFirstLineY = 181;
constexpr int16_t kSecondLineY = 190;
constexpr uint8_t kTextColor = 15;
constexpr uint8_t kTextShadow = 8;

bool modified = false;
std::string last_failure;

struct Notice {
  bool shown = false;
  bool closing = false;  // it asks for a second close
  std::string first, second;  // its lines
  uint32_t since = 0;  // time of day when it was shown
  VekImage under = nullptr;  // what the notice covers
};
Notice notice;

void DrawNotice() {
  VekWriteShadowed(kTextX, kFirstLineY, kTextColor, kTextShadow, notice.first);
  VekWriteShadowed(kTextX, kSecondLineY, kTextColor, kTextShadow, notice.second);
}

void HideNotice() {
  if (!notice.shown) return;
  HidePointer();
  VekPutImage(notice.under, kNoticeLeft, kNoticeTop, false);
  ShowPointer();
  VekDeAllocImage(notice.under);
  notice = Notice{};
}

}  // namespace

void SetMapModified(bool now) {
  if (now == modified) return;
  modified = now;
  ShowMapTitle();
}

void ShowMapTitle() {
  pc::SetWindowTitle(MapFileName(MapFile) + (modified ? kUnsavedMark : ""));
}

void StartSaveState() {
  modified = false;
  last_failure.clear();
  notice = Notice{};  // what an earlier editor's notice covered went with its heap
  ShowMapTitle();
}

namespace {

// Without memory to keep what lies under it, the notice isn't shown.
void ShowNotice(const std::string& first, const std::string& second, bool closing) {
  HideNotice();
  HidePointer();
  if (VekGetImage(notice.under, kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom, true)) {
    notice.shown = true;
    notice.closing = closing;
    notice.first = first;
    notice.second = second;
    notice.since = pc::TimeOfDayMs();
    DrawNotice();
  }
  ShowPointer();
}

uint32_t NoticeShownMs() {
  return (pc::TimeOfDayMs() + kDayMs - notice.since) % kDayMs;  // past midnight too
}

}  // namespace

void ShowSaveFailure(const std::string& reason) {
  ShowNotice(kNotSaved, reason.empty() ? "the file could not be written" : reason, false);
}

void ClearSaveFailure() { HideNotice(); }

void UpdateSaveNotice() {
  if (notice.shown && NoticeShownMs() >= kNoticeMs) HideNotice();
}

bool CloseConfirmed() {
  if (!pc::CloseRequested()) return false;
  if (!History.Unsaved() || (notice.shown && notice.closing && NoticeShownMs() < kNoticeMs))
    return true;
  if (!pc::DismissClose()) return true;  // the input ran out: nobody to ask
  ShowNotice(kCloseAgain, "", true);
  return false;
}

void RedrawSaveNotice() {
  if (notice.shown) DrawNotice();
}

void NoteSaveResult(bool saved, const std::string& reason) {
  last_failure = saved ? "" : (reason.empty() ? "the file could not be written" : reason);
}

const std::string& LastSaveFailure() { return last_failure; }
