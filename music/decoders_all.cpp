// The kit's list of decoders: every format of libxmp and libadplug. A
// program with a list of its own never links this one.
#include "music/decoders.h"

namespace vek2::music {

extern const Decoder* const kDecoders[] = {&kModules, &kAdlibSongs, nullptr};
extern const char kUnplayed[] =
    "it is no tracker module (MOD, S3M, XM, IT, ...) and no AdLib song (IMF, RAD, DRO, CMF, ...) played here";

}  // namespace vek2::music
