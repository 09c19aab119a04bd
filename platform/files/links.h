// Where a name finally leads once its symbolic links are followed, for the
// writers, which write through a link instead of over it.
#pragma once

#include <string>

namespace pc::files {

// The path the chain of links starting at path ends at (path itself when it
// is no link); a link's relative target is taken from the link's folder. A
// chain that ends at a name that doesn't exist yet ends there. Empty, with
// errno set, for a loop or a link that can't be read.
std::string FollowLinks(const std::string& path);

// The folder part of a path, "." for a bare name.
std::string FolderOf(const std::string& path);
// The last part of a path.
std::string BaseOf(const std::string& path);

}  // namespace pc::files
