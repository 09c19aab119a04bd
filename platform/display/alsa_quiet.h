// The ALSA library prints its own error lines on standard error when it
// finds no sound card, before the window's one clear line says the speaker
// is silent. Its error handler is replaced by one that says nothing.
#pragma once

namespace pc::display {

// Before the audio subsystem starts. Harmless where ALSA isn't installed.
void QuietAlsa();

}  // namespace pc::display
