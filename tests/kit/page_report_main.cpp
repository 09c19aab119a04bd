// A program that selects a page it never opened: the kit's page report
// ends it. Its text screen and status are checked from outside.
#include "kit/vek2.h"
#include "platform/machine.h"

namespace {

int SelectsAMissingPage(int /*argc*/, char** /*argv*/) {
  if (!VekOpen(1)) return 2;
  VekSelPage(2);
  VekClose();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::Run(argc, argv, SelectsAMissingPage); }
