// The machine without the picture libraries (the browser build): PNG
// snapshots and GIF recordings are left out and say so; the raw screen dump
// (raw_screen.cpp) works as everywhere.
#include "platform/machine.h"

#include "platform/display/recorder.h"
#include "platform/display/snapshot.h"

namespace pc::display {

bool WriteIndexedPng(const std::string& path, const uint8_t*, const uint8_t*) {
  Complain("no PNG snapshot " + path, "this build leaves PNG out; raw writes the screen");
  return false;
}

struct Recorder::Gif {};

Recorder::Recorder(std::string path, std::string origin)
    : path_(std::move(path)), origin_(std::move(origin)), failed_(true) {
  Complain("no recording " + path_ + origin_, "this build leaves GIF out");
}
Recorder::~Recorder() = default;
void Recorder::Shown(const uint8_t*, const uint8_t*, uint64_t) {}
void Recorder::Blank(uint64_t) {}
bool Recorder::Finish(uint64_t) { return false; }

}  // namespace pc::display
