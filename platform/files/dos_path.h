// DOS names on the host's file system: a name is looked up ignoring case in
// every part of its path, and two names can be asked whether they are the
// same file.
#pragma once

#include <string>

namespace pc {

// The name a file is found under. Each part of the path that doesn't exist
// exactly is the one entry of its folder that matches it ignoring case
// (a folder for the inner parts, anything but a folder for the last one);
// should several match, the first in byte order. From the first part that
// matches nothing on, the name is kept as given.
std::string ResolveName(const std::string& name);
// The same for the folders on the way only: the last part stays exactly as
// given (the name a file of today's formats is written under).
std::string ResolveFolders(const std::string& name);

// Whether two names lead to the same file once the case rule is applied and
// links are followed: the same device and inode for files that exist, the
// same folder and the same name ignoring case for files yet to be made.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace pc
