// The converter's checks of its three names before any file is touched.
#pragma once

#include <string>

// What is wrong with the names, as the line to write after "!! ", or empty:
// a name longer than a text holds (it would have to be cut, and another file
// would be written), or two names that are one file, once the extension and
// case rules are applied and links followed (one would be lost).
std::string LongNameProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file);
std::string SameFileProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file);
