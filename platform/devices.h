// What the devices of the machine share among themselves: the machine clock,
// the frame timing, input from the backends and the power-on resets.
// Programs use the public device headers instead.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace pc::devices {

// Machine time in microseconds since power-on: virtual when headless, the
// real clock in a window.
uint64_t Now();
// A little time passes (port reads, input ticks). Only the virtual clock
// moves; in a window real time passes by itself.
void PassTime(uint64_t micros);
// Sleeps (window) or moves the virtual clock (headless) until machine time t,
// keeping the window alive meanwhile.
void SleepUntil(uint64_t t);
// Shows a new frame when a retrace began since the last call and gathers the
// window's input. Called from every poll.
void Service();
// One poll of a program's input loop: a tick of the input script, the
// window's events, and a short rest when nothing happened.
enum class TickKind { mouse, key };
void InputTick(TickKind kind);
bool Headless();
// True when no key can arrive any more: the window was closed, or the
// script has run out and there is no window to type into.
bool NoMoreKeys();

// Frame timing: frame n begins with its vertical retrace at FrameStart(n).
constexpr uint64_t kMicrosPerSecond = 1000000;
constexpr uint64_t kRetraceMicros = 250;  // how long bit 3 of 3DAh stays set
uint64_t FrameOf(uint64_t t);
uint64_t FrameStart(uint64_t frame);

// Power-on resets, one per device.
void ResetVga();
void ResetMouse();
void ResetConsole();
void ResetKeyboard();
void ResetHeap(uint32_t size);
void ResetFiles(int fail_write);
void ResetClock(const MachineConfig& config);

// Input coming from a backend or the script player.
void MouseMoveTo(int x, int y);        // the pointer should reach (x, y)
void MouseMickeys(int dx, int dy);     // exactly these motion counts
void MouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
void PushKey(char key);
void RequestClose();

// The screen as it is now, written as files.
bool WriteSnapshot(const std::string& path);
bool WriteRaw(const std::string& path);
bool GraphicsOn();

// Console internals for the text dump and mode switches.
void ClearScreenModel();
bool WriteTextDump(const std::string& path);
void FlushConsole();
void RestoreTerminal();

// The window opens or closes with graphics mode.
void GraphicsModeChanged();

}  // namespace pc::devices
