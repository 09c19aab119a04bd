// Drawing, showing or capturing before VekOpen has no page to go to: each
// routine ends the program with the kit's report naming itself.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/sprite.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

TEST(NotOpen, DrawingBeforeVekOpenIsReported) {
  static const uint8_t image[4 + 4] = {2, 0, 2, 0, 1, 2, 3, 4};
  static const uint8_t table[256] = {};
  struct Case {
    const char* routine;
    std::function<void()> call;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    kit_test::PowerOnHeadless();
    kit_test::ExpectFatal(c.call, "Programming error occured",
                          std::string("VekOpen was not called before function ") + c.routine + ".");
  }
}

}  // namespace
