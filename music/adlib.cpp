/*
 * Plays FM songs by passing the register writes of a libadplug player on to the chip's ports.
 * OpenAdlibSong creates the chip object first, lets make build a player on it from the bytes in
 * memory, and puts both into one Track. From then on each Tick runs the player's update, whose
 * writes arrive in PortOpl. PortOpl remembers the values as the song wrote them and lowers only
 * what it sends, so the volume can change at any moment without touching the song's own levels.
 */
#include "music/adlib.h"

#include <adplug/player.h>
#include <adplug/fprovide.h>
#include <adplug/opl.h>
#include <binstr.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/opl.h"
#include "platform/vga.h"

namespace vek2::music {
namespace {

constexpr int kBanks = 2;
constexpr int kRegisters = 256;
constexpr int kFirstLevel = 0x40;  // the operators' total levels, 40h-55h
constexpr int kLastLevel = 0x55;
constexpr int kFirstKey = 0xB0;    // the channels' key-on bits, B0h-B8h
constexpr int kLastKey = 0xB8;
constexpr uint8_t kKeyOn = 0x20;
constexpr uint8_t kLevelBits = 0x3F;
constexpr int kRhythm = 0xBD;
constexpr double kDecibelsAStep = 0.75;  // of a total level step

// The FM chip at its ports, as the song's player writes it. Levels pass
// through the song's volume.
class PortOpl final : public Copl {
 public:
  // Players can ask for the chip's type; OPL3 tells them that a second register bank exists.
  PortOpl() { currType = TYPE_OPL3; }

  // The shadow takes the value before attenuation. If it held the lowered one, every SetVolume
  // would lower it again.
  void write(int reg, int val) override {
    const int bank = currChip & 1;
    const auto r = static_cast<uint8_t>(reg & 0xFF);
    const auto v = static_cast<uint8_t>(val & 0xFF);
    shadow_[static_cast<size_t>(bank)][r] = v;
    Out(bank, r, IsLevel(r) ? Attenuated(v) : v);
  }

  // Shadow and chip are cleared together, so a later SetVolume doesn't bring back levels from
  // before.
  void init() override {
    for (int bank = 0; bank < kBanks; ++bank) {
      for (int r = 0x01; r <= 0xF5; ++r) {
        if (r >= 0x02 && r <= 0x04) continue;  // the timers belong to whoever detects the chip
        shadow_[static_cast<size_t>(bank)][static_cast<size_t>(r)] = 0;
        Out(bank, static_cast<uint8_t>(r), 0);
      }
    }
  }

  void SetVolume(uint8_t volume) {
    // The volume as decibels, in steps of 0.75: 255 gives 0, 128 gives about 6 dB or 8 steps, and
    // 1 gives 64, cut to 63. Volume 0 is handled apart because its logarithm is infinite.
    attenuation_ = volume == 0 ? kLevelBits
                               : static_cast<uint8_t>(std::min<long>(kLevelBits, std::lround(-20 * std::log10(volume / 255.0) / kDecibelsAStep)));
    // All levels are sent again at once, so notes already sounding change too.
    for (int bank = 0; bank < kBanks; ++bank) {
      for (int r = kFirstLevel; r <= kLastLevel; ++r) {
        Out(bank, static_cast<uint8_t>(r), Attenuated(shadow_[static_cast<size_t>(bank)][static_cast<size_t>(r)]));
      }
    }
  }

  void Silence() {
    for (int bank = 0; bank < kBanks; ++bank) {
      auto& regs = shadow_[static_cast<size_t>(bank)];
      for (int r = kFirstKey; r <= kLastKey; ++r) {
        // Only the key-on bit goes: 0x32 becomes 0x12. The pitch bits stay, so a note fades out at
        // its own pitch.
        regs[static_cast<size_t>(r)] = static_cast<uint8_t>(regs[static_cast<size_t>(r)] & ~kKeyOn);
        Out(bank, static_cast<uint8_t>(r), regs[static_cast<size_t>(r)]);
      }
      // This register holds the drums' key bits, which the channel loop doesn't reach.
      regs[kRhythm] = 0;
      Out(bank, kRhythm, 0);
    }
  }

 private:
  static bool IsLevel(uint8_t r) { return r >= kFirstLevel && r <= kLastLevel; }
  // A higher level is quieter. With attenuation 8, 0x90 becomes 0x98, and 0xBC stops at 0xBF;
  // without the limit the sum would spill into the top two bits, which are not part of the level.
  uint8_t Attenuated(uint8_t v) const {
    const int level = std::min<int>(kLevelBits, (v & kLevelBits) + attenuation_);
    return static_cast<uint8_t>((v & ~kLevelBits) | level);
  }
  // The index port selects the register that the data port then writes, so the order matters.
  static void Out(int bank, uint8_t reg, uint8_t value) {
    pc::OutPortB(bank == 0 ? pc::kOplIndex : pc::kOplIndex2, reg);
    pc::OutPortB(bank == 0 ? pc::kOplData : pc::kOplData2, value);
  }

  std::array<std::array<uint8_t, kRegisters>, kBanks> shadow_{};
  uint8_t attenuation_ = 0;
};

// The song's file from memory (the players ask for it by name; a player
// that wants a second file, such as instruments beside the song, finds
// none).
class MemoryFiles final : public CFileProvider {
 public:
  MemoryFiles(std::string name, const std::vector<uint8_t>& bytes) : name_(std::move(name)), bytes_(bytes) {}

  binistream* open(std::string filename) const override {
    if (filename != name_) return nullptr;
    auto* stream = new binisstream(const_cast<uint8_t*>(bytes_.data()), bytes_.size());
    // Integers are read low byte first: the bytes 34h 12h give 1234h.
    stream->setFlag(binio::BigEndian, false);
    stream->setFlag(binio::FloatIEEE);
    return stream;
  }
  void close(binistream* stream) const override { delete stream; }

 private:
  std::string name_;
  // A reference, not a copy: the caller's vector must outlive this object and its open streams.
  const std::vector<uint8_t>& bytes_;
};

class AdlibSong final : public Track {
 public:
  AdlibSong(std::unique_ptr<PortOpl> opl, std::unique_ptr<CPlayer> player)
      : opl_(std::move(opl)), player_(std::move(player)) {}
  ~AdlibSong() override = default;
  AdlibSong(const AdlibSong&) = delete;
  AdlibSong& operator=(const AdlibSong&) = delete;

  bool Fm() const override { return true; }
  bool Render(int16_t*, size_t, bool) override { return false; }
  // Asked of the player each time, since a song may change its speed while it plays.
  double TickRate() const override { return static_cast<double>(player_->getrefresh()); }
  bool Tick() override { return player_->update(); }
  void Rewind() override { player_->rewind(0); }
  void SetVolume(uint8_t volume) override { opl_->SetVolume(volume); }
  void Silence() override { opl_->Silence(); }

 private:
  // Declared before player_ so that it is destroyed after it: the player was given a plain pointer
  // to this chip.
  std::unique_ptr<PortOpl> opl_;
  std::unique_ptr<CPlayer> player_;
};

}  // namespace

std::unique_ptr<Track> OpenAdlibSong(const std::string& name, const std::vector<uint8_t>& bytes, MakePlayer make) {
  auto opl = std::make_unique<PortOpl>();
  // Lives only until this function returns, so the player has to read all it needs inside make.
  MemoryFiles files(name, bytes);
  std::unique_ptr<CPlayer> player(make(name, opl.get(), files));
  if (!player) return nullptr;
  return std::make_unique<AdlibSong>(std::move(opl), std::move(player));
}

}  // namespace vek2::music
