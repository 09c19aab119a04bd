// IMGCONV: turns a 256-colour PCX picture into a kit image file (.VKI) and a
// palette file (.PAL).
#include <cstdint>
#include <string>
#include <string_view>

#include "imgconv/pcx.h"
#include "imgconv/writers.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace {

constexpr std::string_view kTitle = "IMGCONV 2.0 - PCX to VEK2 image converter";
constexpr std::string_view kBanner = "Writes a 256-colour PCX picture as a .VKI image and a .PAL palette.";
constexpr std::string_view kUsage[] = {
    "Usage: imgconv [input [output [palette]]]",
    "  input    the PCX picture, version 5 with 256 colours (\".PCX\" is added",
    "           when the name has no dot)",
    "  output   the image file to write, without its extension (\".VKI\" is added)",
    "  palette  the palette file to write, named exactly as given",
    "A name that is not given is asked for.",
};
constexpr size_t kMaxNameLength = 255;
constexpr int kFailure = 1;

[[noreturn]] void Fail(const std::string& message) {
  pc::console::WriteLn("!! " + message);
  pc::Exit(kFailure);
}

// The argument at index, as typed, or the answer to the prompt.
std::string NameFrom(int argc, char** argv, int index, std::string_view prompt) {
  if (index < argc) {
    std::string name = argv[index];
    if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
    return name;
  }
  pc::console::Write(prompt);
  return pc::console::ReadLn();
}

void HandleInfoOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      pc::console::WriteLn(kTitle);
      for (std::string_view line : kUsage) pc::console::WriteLn(line);
      pc::Exit(0);
    }
    if (arg == "--version") {
      pc::console::WriteLn(kTitle);
      pc::Exit(0);
    }
  }
}

int ImgConvMain(int argc, char** argv) {
  HandleInfoOptions(argc, argv);

  pc::console::WriteLn(kTitle);
  pc::console::WriteLn(kBanner);
  pc::console::WriteLn();

  const std::string input_name = NameFrom(argc, argv, 1, "Input PCX file: ");
  const std::string output_name = NameFrom(argc, argv, 2, "Output VKI file (without extension): ");
  const std::string palette_name = NameFrom(argc, argv, 3, "Output palette file: ");

  // The input is checked as typed; only the reader adds ".PCX".
  {
    pc::DosFile input;
    if (!input.Reset(input_name)) Fail("Error opening source file " + input_name);
    input.Close();
  }
  StagedFile image_file(ImageFileName(output_name));
  if (!pc::CanCreate(image_file.Target())) {
    Fail("Error creating destination file " + image_file.Target());
  }
  StagedFile palette_file(palette_name);
  if (!pc::CanCreate(palette_file.Target())) {
    Fail("Error creating palette file " + palette_file.Target());
  }

  uint8_t* image = nullptr;
  uint8_t palette[kPaletteSize];
  if (!LoadPcx(input_name, image, palette)) Fail("Error while reading PCX file.");
  ShowPcxInfo(input_name);

  // Both files are written in full before either target is replaced.
  if (!SaveImage(image_file, image)) {
    Fail("Error writing destination file " + image_file.Target());
  }
  if (!SavePalette(palette, palette_file)) {
    Fail("Error writing palette file " + palette_file.Target());
  }
  if (!image_file.Commit()) Fail("Error writing destination file " + image_file.Target());
  if (!palette_file.Commit()) Fail("Error writing palette file " + palette_file.Target());

  pc::console::WriteLn("Conversion done.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::Run(argc, argv, ImgConvMain); }
