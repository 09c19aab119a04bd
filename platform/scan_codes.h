// The PC keyboard's set-1 scan codes: the make code a key sends at port 60h
// when it goes down. Its break code (the key goes up) is the make code plus
// 80h. The grey keys beside the keypad (arrows, Home, End, PgUp, PgDn, Ins,
// Del), the right Ctrl and Alt, the keypad's Enter and "/" send E0h first and
// then the code of the keypad key they stand in for.
#pragma once

#include <cstdint>

namespace pc::scan {

constexpr uint8_t kBreakBit = 0x80;
constexpr uint8_t kExtendedPrefix = 0xE0;
constexpr int kCodeCount = 128;  // make codes 0..7Fh

constexpr uint8_t kEscape = 0x01;
constexpr uint8_t k1 = 0x02;  // the digit row runs 1..9, 0 up to 0Bh
constexpr uint8_t k0 = 0x0B;
constexpr uint8_t kMinus = 0x0C;
constexpr uint8_t kEquals = 0x0D;
constexpr uint8_t kBackspace = 0x0E;
constexpr uint8_t kTab = 0x0F;
constexpr uint8_t kQ = 0x10;
constexpr uint8_t kW = 0x11;
constexpr uint8_t kE = 0x12;
constexpr uint8_t kR = 0x13;
constexpr uint8_t kT = 0x14;
constexpr uint8_t kY = 0x15;
constexpr uint8_t kU = 0x16;
constexpr uint8_t kI = 0x17;
constexpr uint8_t kO = 0x18;
constexpr uint8_t kP = 0x19;
constexpr uint8_t kLeftBracket = 0x1A;
constexpr uint8_t kRightBracket = 0x1B;
constexpr uint8_t kEnter = 0x1C;
constexpr uint8_t kCtrl = 0x1D;  // left; E0h first: right
constexpr uint8_t kA = 0x1E;
constexpr uint8_t kS = 0x1F;
constexpr uint8_t kD = 0x20;
constexpr uint8_t kF = 0x21;
constexpr uint8_t kG = 0x22;
constexpr uint8_t kH = 0x23;
constexpr uint8_t kJ = 0x24;
constexpr uint8_t kK = 0x25;
constexpr uint8_t kL = 0x26;
constexpr uint8_t kSemicolon = 0x27;
constexpr uint8_t kApostrophe = 0x28;
constexpr uint8_t kBackquote = 0x29;
constexpr uint8_t kLeftShift = 0x2A;
constexpr uint8_t kBackslash = 0x2B;
constexpr uint8_t kZ = 0x2C;
constexpr uint8_t kX = 0x2D;
constexpr uint8_t kC = 0x2E;
constexpr uint8_t kV = 0x2F;
constexpr uint8_t kB = 0x30;
constexpr uint8_t kN = 0x31;
constexpr uint8_t kM = 0x32;
constexpr uint8_t kComma = 0x33;
constexpr uint8_t kPeriod = 0x34;
constexpr uint8_t kSlash = 0x35;  // E0h first: the keypad's "/"
constexpr uint8_t kRightShift = 0x36;
constexpr uint8_t kKeypadStar = 0x37;
constexpr uint8_t kAlt = 0x38;  // left; E0h first: right
constexpr uint8_t kSpace = 0x39;
constexpr uint8_t kCapsLock = 0x3A;
constexpr uint8_t kF1 = 0x3B;  // F1..F10 run up to 44h
constexpr uint8_t kF10 = 0x44;
constexpr uint8_t kNumLock = 0x45;
constexpr uint8_t kScrollLock = 0x46;
constexpr uint8_t kHome = 0x47;  // keypad 7
constexpr uint8_t kUp = 0x48;    // keypad 8
constexpr uint8_t kPageUp = 0x49;  // keypad 9
constexpr uint8_t kKeypadMinus = 0x4A;
constexpr uint8_t kLeft = 0x4B;    // keypad 4
constexpr uint8_t kKeypad5 = 0x4C;
constexpr uint8_t kRight = 0x4D;   // keypad 6
constexpr uint8_t kKeypadPlus = 0x4E;
constexpr uint8_t kEnd = 0x4F;     // keypad 1
constexpr uint8_t kDown = 0x50;    // keypad 2
constexpr uint8_t kPageDown = 0x51;  // keypad 3
constexpr uint8_t kInsert = 0x52;  // keypad 0
constexpr uint8_t kDelete = 0x53;  // keypad "."
constexpr uint8_t kF11 = 0x57;
constexpr uint8_t kF12 = 0x58;
constexpr uint8_t kLeftWindows = 0x5B;  // E0h first
constexpr uint8_t kRightWindows = 0x5C;  // E0h first
constexpr uint8_t kMenu = 0x5D;  // E0h first

}  // namespace pc::scan
