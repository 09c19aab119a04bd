/*
 * Resizes a map file from the command line, with no window and no undo history. The arguments are
 * checked in the order count, size, anchor, and a bad one prints a message and returns before the
 * map is touched. Then the file name goes through the output check and the lock is taken; only
 * after that is the map read, its cells shifted in memory and the result saved under the same
 * name.
 */
#include "tiledit/resize_command.h"

#include <string>
#include <string_view>

#include "kit/map_file.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/files.h"
#include "platform/files/output_check.h"
#include "tiledit/export/export_command.h"
#include "tiledit/export/output_file.h"
#include "tiledit/map_resize.h"

namespace tiledit {
namespace {

using pc::console::WriteLn;

std::string Cells(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

int ResizeCommand(int count, char** arguments) {
  if ((count != 2 && count != 4) || (count == 4 && std::string_view(arguments[2]) != "--anchor")) {
    WriteLn(kResizeSyntax);
    WriteLn();
    return pc::kStatusUsage;
  }
  const std::string name = arguments[0];
  int width = 0, height = 0;
  if (!ParseMapSize(arguments[1], width, height)) {
    WriteLn(std::string("The new size must be WIDTHxHEIGHT in cells, each 1 to 200: ") +
            arguments[1]);
    return pc::kStatusFailed;
  }
  // AnchorNamed gives an empty value for a name it doesn't know, so past the next check the anchor
  // holds a value and can be dereferenced below.
  std::optional<Anchor> anchor = Anchor::TopLeft;
  if (count == 4) anchor = AnchorNamed(arguments[3]);
  if (!anchor) {
    WriteLn(std::string("Unknown anchor ") + arguments[3] + ": it must be " + kAnchorNames + ".");
    return pc::kStatusFailed;
  }
  // The map is read and written back: no file of the machine's may be it.
  pc::OutputCheck check;
  check.Output(vek2::MapFileName(name), pc::FileKind::map, "map");
  if (const std::string problem = check.Problem(); !problem.empty()) {
    WriteLn(problem);
    return pc::kStatusFailed;
  }
  // Held from its reading to its writing, as every change of a map is.
  pc::FileLock lock;
  if (!lock.Take(vek2::MapFileName(name))) {
    WriteLn("File " + vek2::MapFileName(name) + " can't be opened: " + pc::FileFailureReason() + ".");
    return pc::kStatusFailed;
  }
  vek2::MapFile map;
  if (!ReadMap(name, map)) return pc::kStatusFailed;

  const int oldWidth = map.MapWidth, oldHeight = map.MapHeight;
  // A copy, since ShiftCells reads the old cells while it fills map.Cells: within one buffer,
  // cells not yet moved could be overwritten.
  const std::vector<uint8_t> cells = map.Cells;
  ShiftCells(cells.data(), map.Cells.data(), ShiftFor(*anchor, oldWidth, oldHeight, width, height));
  map.MapWidth = static_cast<int16_t>(width);
  map.MapHeight = static_cast<int16_t>(height);
  const std::string file = vek2::MapFileName(name);
  if (!vek2::SaveMapFile(file, map)) return WriteFailed(file);
  WriteLn("Resized " + file + " from " + Cells(oldWidth, oldHeight) + " to " +
          Cells(width, height) + " cells.");
  return pc::kStatusDone;
}

}  // namespace tiledit
