// The status a file step leaves, as the DOS runtime's I/O result.
#pragma once

namespace pc::files {

constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr int kFileNotOpen = 103;

}  // namespace pc::files
