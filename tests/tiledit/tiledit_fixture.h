// Shared set-up for the editor's unit tests: a headless machine with the kit
// open, the editor's units started, and a scratch folder for files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace tiledit_test {

using vek2_test::ReadBytes;
using vek2_test::TempFolder;
using vek2_test::WriteBytes;

// Powers on headless with an input script and a heap, opens the kit with two
// pages and starts the mouse, text and button units as the editor does.
void StartEditorUnits(const std::string& script = "", uint32_t heapSize = 655360);

class EditorUnitTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEditorUnits(); }
  void TearDown() override;
  TempFolder folder_;
};

// The bytes of a page as a copy, for comparing before and after.
std::vector<uint8_t> PageCopy(int page);

}  // namespace tiledit_test
