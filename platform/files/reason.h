// Why the last file operation failed, in the words a user would use. The
// public side is pc::FileFailureReason (platform/files.h).
#pragma once

#include <string>

namespace pc::files {

// What was being done when the error came, which decides how it reads:
// EACCES is "permission denied" for a file being read, but "the folder is
// read-only" for a file being made in it.
enum class Doing { reading, making, writing };

void Fail(int error, Doing doing);    // from an errno value
void Fail(const std::string& reason);

std::string ReasonFor(int error, Doing doing);

}  // namespace pc::files
