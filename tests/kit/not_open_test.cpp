// Drawing, showing or capturing before VekOpen, or after VekClose, has no
// page to go to: each routine ends the program with the kit's report naming
// itself.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/sprite.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "kit_fixture.h"
#include "platform/heap.h"

namespace {

struct Case {
  const char* routine;
  std::function<void()> call;
};

std::vector<Case> DrawingCalls() {
  static const uint8_t image[4 + 4] = {2, 0, 2, 0, 1, 2, 3, 4};
  static const uint8_t table[256] = {};
  return {
      {"VekClear", [] { VekClear(1); }},
      {"VekPutPixel", [] { VekPutPixel(1, 1, 1); }},
      {"VekHLine", [] { VekHLine(1, 5, 1, 1); }},
      {"VekVLine", [] { VekVLine(1, 5, 1, 1); }},
      {"VekBox", [] { VekBox(1, 1, 5, 5, 1); }},
      {"VekFilledBox", [] { VekFilledBox(1, 1, 5, 5, 1, 2); }},
      {"VekLine", [] { VekLine(1, 1, 9, 5, 1); }},
      {"VekShowPage", [] { VekShowPage(); }},
      {"VekPutImage", [] { VekPutImage(image, 0, 0, false); }},
      {"VekGetImage", [] {
         VekImage captured = nullptr;
         VekGetImage(captured, 0, 0, 3, 3, true);
       }},
      {"VekWriteChar", [] { VekWriteChar(0, 0, 15, 'A'); }},
      {"VekWriteChar", [] { VekWriteText(0, 0, 15, "Hi"); }},
      {"VekPutImagePart", [] { VekPutImagePart(image, 0, 0, 1, 1, 0, 0, false); }},
      {"VekPutImageFlipped", [] { VekPutImageFlipped(image, 0, 0, true, true, false); }},
      {"VekPutImageMapped", [] { VekPutImageMapped(image, 0, 0, table, false); }},
      {"VekCopyRect", [] { VekCopyRect(0, 0, 0, 9, 9, 5, 5); }},
  };
}

TEST(NotOpen, DrawingBeforeVekOpenIsReported) {
  for (const Case& c : DrawingCalls()) {
    SCOPED_TRACE(c.routine);
    kit_test::PowerOnHeadless();
    kit_test::ExpectFatal(c.call, "Programming error occured",
                          std::string("VekOpen was not called before function ") + c.routine + ".");
  }
}

// VekClose gives the virtual pages back to the heap but leaves the selected
// page as it was: drawing on would write into freed memory. Selecting page 0
// again does not reopen the kit either.
TEST(NotOpen, DrawingAfterVekCloseIsReported) {
  const std::function<void()> closings[] = {
      [] {
        ASSERT_TRUE(VekOpen(2));
        VekSelPage(2);
        VekClose();
      },
      [] {
        ASSERT_TRUE(VekOpen(1));
        VekClose();
        VekSelPage(0);
      },
  };
  for (const std::function<void()>& close : closings) {
    for (const Case& c : DrawingCalls()) {
      SCOPED_TRACE(c.routine);
      kit_test::PowerOnHeadless();
      close();
      kit_test::ExpectFatal(c.call, "Programming error occured",
                            std::string("VekOpen was not called before function ") + c.routine + ".");
    }
  }
}

// A failed VekOpen after a good one has given the pages back as well.
TEST(NotOpen, DrawingAfterAFailedVekOpenIsReported) {
  kit_test::PowerOnHeadless();
  ASSERT_TRUE(VekOpen(1));
  VekSelPage(1);
  while (pc::MaxAvail() >= kPageSize) ASSERT_NE(pc::GetMem(kPageSize), nullptr);
  ASSERT_FALSE(VekOpen(2));
  kit_test::ExpectFatal([] { VekPutPixel(1, 1, 1); }, "Programming error occured",
                        "VekOpen was not called before function VekPutPixel.");
}

// Opening again after VekClose draws as before.
TEST(NotOpen, VekOpenAfterVekCloseDrawsAgain) {
  kit_test::PowerOnHeadless();
  ASSERT_TRUE(VekOpen(1));
  VekClose();
  ASSERT_TRUE(VekOpen(1));
  VekSelPage(1);
  VekPutPixel(3, 4, 9);
  EXPECT_EQ(Pages[1][4 * 320 + 3], 9);
}

}  // namespace
