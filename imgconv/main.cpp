// IMGCONV: turns a picture (PCX, PNG, GIF, BMP, TGA, JPEG or Aseprite) into
// a kit image file (.VKI) and a palette file (.PAL), several into one palette,
// an animation into its frames; writes a kit image back out as a PNG; cuts a
// sheet into the tiles of a map file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "imgconv/codecs/png.h"
#include "imgconv/conversion.h"
#include "imgconv/kit_colours.h"
#include "imgconv/modes.h"
#include "imgconv/names.h"
#include "imgconv/options.h"
#include "imgconv/pcx.h"
#include "imgconv/read_picture.h"
#include "imgconv/sheet_cut.h"
#include "imgconv/tiles.h"
#include "imgconv/writers.h"
#include "kit/file_name.h"
#include "kit/image_block.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace {

constexpr std::string_view kTitle = "IMGCONV 2.0 - PCX to VEK2 image converter";
constexpr std::string_view kBanner = "Writes a 256-colour PCX picture as a .VKI image and a .PAL palette.";

// The argument at index, as typed, or the answer to the prompt.
std::string NameFrom(const std::vector<std::string>& names, size_t index, std::string_view prompt) {
  // The prompt's words before its colon name the thing in error messages: "Input PCX file: "
  // becomes "Input PCX file". A prompt without a colon would be used whole.
  const std::string what(prompt.substr(0, prompt.find(':')));
  std::string answer;
  if (index < names.size()) {
    answer = names[index];  // a name too long is refused, not cut
  } else {
    pc::console::Write(prompt);
    answer = pc::console::ReadLn();
    // An answer the console had to cut would name another file.
    if (pc::console::LastLineCut()) {
      Fail(what + " longer than " + std::to_string(pc::kMaxFileName) + " characters: " + answer + "...");
    }
  }
  // No name would write a hidden ".VKI" (or read nothing at all); nor
  // would one of blanks, a slip of the space bar, show as a name.
  if (answer.find_first_not_of(" \t") == std::string::npos) {
    Fail(what + " not given: an empty name names no file.");
  }
  return answer;
}

// Reads the picture and gives it the kit's colours, or ends with the reason.
KitPicture ReadInKitColours(const std::string& input_name, const Options& options,
                            const PictureLimits& limits, std::vector<std::string>& lines) {
  // The palette asked for is settled before the picture is read. An empty optional means none was
  // given, and InKitColours receives it as such.
  const std::optional<KitPalette> given = GivenPalette(options);
  Picture picture = ReadGivenPicture(input_name, options, limits, lines);
  return InKitColours(std::move(picture), given, options, lines);
}

// Works in an order that puts the cheap refusals first: names, their lengths, the input, the two
// targets and clashes between them are checked before the picture is decoded. The results are then
// staged and committed together. Each failure leaves through Fail, and the code after a check
// counts on Fail not returning.
int Convert(const Options& options) {
  pc::console::WriteLn(kTitle);
  pc::console::WriteLn(kBanner);
  pc::console::WriteLn();
  if (const std::string ignored = IgnoredNamesLine(options.names, 3); !ignored.empty()) {
    pc::console::WriteLn(ignored);
  }

  const std::string input_name = NameFrom(options.names, 0, "Input PCX file: ");
  const std::string output_name = NameFrom(options.names, 1, "Output VKI file (without extension): ");
  const std::string palette_name = NameFrom(options.names, 2, "Output palette file: ");
  // The image name is measured with its extension added by ImageFileName, because that is the name
  // the file will have.
  const std::string long_name =
      LongNameProblem(input_name, ImageFileName(output_name), palette_name);
  if (!long_name.empty()) Fail(long_name);

  // The input is checked as typed; only the reader adds ".PCX".
  {
    // Opened only to learn that it can be, and closed again before the output targets are tried.
    pc::DosFile input;
    if (!input.Reset(input_name)) Fail("Error opening source file " + input_name);
    input.Close();
  }
  StagedFile image_file(ImageFileName(output_name));
  // Tried now so that a target that cannot be written is reported before time goes into decoding
  // the picture.
  if (!pc::CanCreate(image_file.Target())) {
    Fail("Error creating destination file " + image_file.Target(), pc::FileFailureReason());
  }
  StagedFile palette_file(palette_name);
  if (!pc::CanCreate(palette_file.Target())) {
    Fail("Error creating palette file " + palette_file.Target(), pc::FileFailureReason());
  }

  // Compares the targets as the staged files give them, not as typed. It has to come before the
  // writing, since an output that shared a name with the picture or the given palette would
  // replace its own source.
  const std::string same_file = SameFileProblem(input_name, image_file.Target(),
                                                palette_file.Target(), options.palette.value_or(""));
  if (!same_file.empty()) Fail(same_file);

  std::vector<std::string> notes;
  const KitPicture kit = ReadInKitColours(input_name, options, PictureLimits{}, notes);
  // Notes gathered while reading are held back until the conversion has succeeded; a failure
  // inside it ends the run without them.
  for (const std::string& line : notes) pc::console::WriteLn(line);

  // Both files are written in full before either target is replaced.
  const std::vector<uint8_t> block = ImageBlock(kit);
  if (!SaveImage(image_file, block.data())) {
    Fail("Error writing destination file " + image_file.Target(), pc::FileFailureReason());
  }
  if (!SavePalette(kit.palette.data(), palette_file)) {
    Fail("Error writing palette file " + palette_file.Target(), pc::FileFailureReason());
  }
  if (!StagedFile::CommitBoth(image_file, palette_file)) {
    // CommitBoth reports only that something failed. Asking the image file tells which of the two
    // to name in the message.
    if (image_file.Failed()) {
      Fail("Error writing destination file " + image_file.Target(), pc::FileFailureReason());
    }
    Fail("Error writing palette file " + palette_file.Target(), pc::FileFailureReason());
  }

  pc::console::WriteLn("Conversion done.");
  return 0;
}

// The reverse direction: checks the image block, widens the palette to 8 bits, applies the
// transparent key and stages the PNG. The three names are taken by index without a count, so the
// command line must already have supplied them.
int ToPng(const Options& options) {
  pc::console::WriteLn(kTitle);
  const std::string image_name = vek2::WithDefaultExtension(options.names[0], ".VKI");
  const std::string out_name = options.names[2];
  const std::string same_file = ToPngFilesProblem(
      image_name, vek2::WithDefaultExtension(options.names[1], ".PAL"), out_name);
  if (!same_file.empty()) Fail(same_file);

  std::vector<uint8_t> image;
  std::string why;
  if (!ReadWholeFile(image_name, image, why)) Fail("Error reading image file " + image_name, why);
  // The size words are read from the buffer just below, so the buffer must be known to hold them
  // first.
  if (image.size() < vek2::kImageHeaderSize) {
    Fail("Error reading image file " + image_name, "it is shorter than an image's two size words");
  }
  const int width = vek2::ImageWidth(image.data());
  const int height = vek2::ImageHeight(image.data());
  // Widened before multiplying, so the product and the comparison with the file's length are made
  // in 64 bits.
  const int64_t pixels = int64_t{width} * height;
  if (vek2::ImageBlockSize(image.data()) == 0) {
    Fail("Error reading image file " + image_name,
         "it gives a size of " + std::to_string(width) + " x " + std::to_string(height) +
             ", which no kit image has");
  }
  // Only a file that is too short is refused. Bytes after the last pixel are accepted and left out
  // of the PNG by the subspan below.
  if (static_cast<int64_t>(image.size()) < pixels + vek2::kImageHeaderSize) {
    Fail("Error reading image file " + image_name, "it ends before its last pixel: it is cut short");
  }
  const KitPalette palette = LoadGivenPalette(vek2::WithDefaultExtension(options.names[1], ".PAL"));

  std::array<Colour, 256> colours;
  for (size_t i = 0; i < 256; ++i) {
    // Every entry starts opaque; the key below is what may set an alpha to 0.
    colours[i] = {vek2::EightBit(palette[3 * i]), vek2::EightBit(palette[3 * i + 1]),
                  vek2::EightBit(palette[3 * i + 2]), 255};
  }
  // --transparent: the kit's entry of that index, or the entries of that
  // colour, see-through in the PNG (its tRNS chunk). A colour is compared at
  // the palette's 6 bits, as either rule of conversion made it of the key.
  std::string unkeyed;
  if (const auto& key = options.transparent) {
    // The palette does not record which rule made it, so the key is converted by both. A key with
    // red 3 becomes 1 when rounded and 0 when shifted, and an entry may match either result,
    // though all three values must come from the same rule.
    auto six_bit_key = [&](SixBitRule rule) {
      return std::array{ToSixBit(key->colour.r, rule), ToSixBit(key->colour.g, rule),
                        ToSixBit(key->colour.b, rule)};
    };
    const auto rounded = six_bit_key(SixBitRule::kRound), shifted = six_bit_key(SixBitRule::kShift);
    bool found = false;
    for (size_t i = 0; i < 256; ++i) {
      // The mask keeps the low six bits, so anything set above them in a palette byte cannot spoil
      // a match.
      const std::array entry{static_cast<uint8_t>(palette[3 * i] & 0x3F),
                             static_cast<uint8_t>(palette[3 * i + 1] & 0x3F),
                             static_cast<uint8_t>(palette[3 * i + 2] & 0x3F)};
      // A key given as an index selects that one entry whatever its colour. A key given as a
      // colour can select several, as duplicates in the palette all match.
      const bool keyed = key->index ? i == static_cast<size_t>(*key->index)
                                    : entry == rounded || entry == shifted;
      if (keyed) colours[i].a = 0;
      found = found || keyed;
    }
    if (!found) {
      // Kept in a string so that it prints after the image's name and size. A missing colour is no
      // error: the PNG is still written, fully opaque.
      unkeyed = "Warning: no entry of the palette has the colour " + KeyText(*key) +
                " of --transparent; nothing was made transparent by it.";
    }
  }
  const std::vector<uint8_t> png = EncodeIndexedPng(
      width, height, std::span(image).subspan(vek2::kImageHeaderSize, static_cast<size_t>(pixels)),
      colours);
  pc::console::WriteLn(image_name + " : VEK2 image");
  pc::console::WriteLn("Size: " + std::to_string(width) + "x" + std::to_string(height));
  if (!unkeyed.empty()) pc::console::WriteLn(unkeyed);

  StagedFile out(out_name, pc::Naming::exact);
  // The order of the tests matters: an empty encoding is never written, and the commit is reached
  // only after a complete write, so a failure before it leaves the target unreplaced.
  if (png.empty() || !out.Write(png.data(), static_cast<uint32_t>(png.size())) || !out.Commit()) {
    Fail("Error writing PNG file " + out_name, pc::FileFailureReason());
  }
  pc::console::WriteLn("Conversion done.");
  return 0;
}

// Cuts a sheet into tiles and appends them to a map, new or existing. The map is locked and loaded
// first, because its tile size, tile count and palette decide what the sheet may add. The sheet is
// then checked from its header, decoded, cropped, recoloured and cut. The map and, where needed,
// the palette are replaced only at the end.
int Tiles(const Options& options) {
  pc::console::WriteLn(kTitle);
  const std::string& sheet_name = options.names[0];
  const std::string map_name = vek2::WithDefaultExtension(options.names[1], ".VKM");
  const int tw = options.tile.width, th = options.tile.height;

  // An existing map takes the tiles after its own.
  std::optional<vek2::MapFile> map;
  // Tested before the lock and the read below, which expect an ordinary file.
  if (pc::IsSpecialFile(map_name)) {
    Fail("Error reading map file " + map_name,
         "it is a FIFO or a device: a map is read and written back as a file");
  }
  // Held from its reading to the end of the run: two runs adding to one map
  // at once would lose one's tiles.
  pc::FileLock map_lock;
  if (!map_lock.Take(map_name)) Fail("Error reading map file " + map_name, pc::FileFailureReason());
  // Asked only once the lock is held. Asked earlier, another run could create the map in between,
  // and this one would then replace it with a new map.
  const bool adding = pc::FileExists(map_name);
  if (adding) {
    std::string why;
    map.emplace();
    if (vek2::ReadMapFile(map_name, *map, why) != vek2::MapRead::Read) {
      Fail("Error reading map file " + map_name, why);
    }
    // A map has one tile size for all its tiles, so a different --tiles size cannot be appended.
    // The message suggests the map's own size only if --tiles can cut it.
    if (map->TileWidth != tw || map->TileHeight != th) {
      const std::string size =
          std::to_string(map->TileWidth) + "x" + std::to_string(map->TileHeight);
      // The editor loads tiles larger than --tiles cuts; none can be added to those.
      const bool cuttable = map->TileWidth <= kMaxTileWidth && map->TileHeight <= kMaxTileHeight;
      Fail("Error adding to map file " + map_name,
           "its tiles are " + size + ", not " + std::to_string(tw) + "x" + std::to_string(th) +
               (cuttable ? ": cut the sheet with --tiles " + size + " or write a new map"
                         : ": --tiles cuts tiles of at most 26x28, so write a new map"));
    }
    if (options.map) {
      Fail("Error adding to map file " + map_name,
           "the map exists, and --map sizes only a new one: leave --map out to add to it");
    }
  } else {
    // The casts to 16 bits rely on the options having been held to that range when they were
    // parsed.
    const Size2 cells = options.map.value_or(kDefaultMapSize);
    map = vek2::NewMapFile(static_cast<int16_t>(cells.width), static_cast<int16_t>(cells.height),
                           static_cast<int16_t>(tw), static_cast<int16_t>(th));
  }

  // Empty when no palette name was given. Later uses go through keep_palette or write_palette,
  // which both test it before it is dereferenced.
  std::optional<StagedFile> palette_file;
  if (options.names.size() > 2) {
    palette_file.emplace(options.names[2]);
    if (!pc::CanCreate(palette_file->Target())) {
      Fail("Error creating palette file " + palette_file->Target(), pc::FileFailureReason());
    }
  }
  StagedFile map_file(map_name);
  if (!pc::CanCreate(map_file.Target())) {
    Fail("Error creating map file " + map_name, pc::FileFailureReason());
  }
  const std::string same_file =
      TilesFilesProblem(sheet_name, map_name, palette_file ? palette_file->Target() : "",
                        options.palette.value_or(""));
  if (!same_file.empty()) Fail(same_file);

  const std::string cut_error = "Error cutting " + sheet_name + " into tiles.";
  auto too_many = [&](int added) {
    // Serves both the check from the header and the one after cutting. With 230 tiles in the map
    // and 40 new ones it reads "40 tiles after the map's 230 make 270"; for an empty map it names
    // just the sheet or region.
    const std::string count =
        map->TileCount > 0 ? std::to_string(added) + " tiles after the map's " +
                                 std::to_string(map->TileCount) + " make " +
                                 std::to_string(map->TileCount + added)
                           : std::string(options.region ? "the region gives " : "the sheet gives ") +
                                 std::to_string(added) + " tiles";
    return count + "; a map holds at most 256: cut a smaller sheet, or a part of it with --region";
  };
  // The header's size tells the region and, unless --unique leaves tiles
  // out, the count of tiles before anything is decoded.
  bool refused_from_header = false;
  PictureLimits limits{kMaxSheetSide, int64_t{kMaxSheetSide} * kMaxSheetSide, {}};
  // Captures the map, the tile size and the flag by reference, so it may be called only while this
  // function's locals exist, as it is during ReadPictureFile.
  limits.fits = [&](int64_t width, int64_t height) -> std::optional<std::string> {
    std::optional<std::string> problem;
    if (options.region) problem = RegionProblem(*options.region, width, height);
    const int64_t cut_width = options.region ? options.region->width : width;
    const int64_t cut_height = options.region ? options.region->height : height;
    // Each side is divided separately so that only whole tiles count: 100 x 60 pixels in tiles of
    // 16 x 16 give 6 x 3 = 18.
    const int64_t tiles = (cut_width / tw) * (cut_height / th);
    // A region that does not fit is reported before the count, which would mean nothing for it.
    // With --unique the count is only an upper bound, so the decision waits until repeats are
    // known.
    if (!problem && !options.unique && map->TileCount + tiles > vek2::kMapMaxTiles) {
      // Capped at 16777216 before narrowing to int, so that a huge sheet cannot overflow the cast
      // or the sum in the message.
      problem = too_many(static_cast<int>(std::min<int64_t>(tiles, 1 << 24)));
    }
    refused_from_header = problem.has_value();
    return problem;
  };
  std::vector<std::string> notes;
  std::optional<KitPalette> given = GivenPalette(options);
  // Tiles added to a map whose palette file is there take its colours, and
  // it stays: the sheet's own palette would change the colours of the
  // map's tiles. Only --palette writes another one there.
  const bool keep_palette = !given && adding && palette_file &&
                            pc::HoldsKind(palette_file->Target(), pc::FileKind::palette);
  // From here on the kept palette acts like one given with --palette: the sheet is mapped onto it.
  if (keep_palette) given = LoadGivenPalette(palette_file->Target());
  PictureFile file = ReadPictureFile(sheet_name, limits);
  // Separates a sheet that was refused by the check above, which is a cutting error, from one that
  // could not be read, which TakeGivenPicture deals with.
  if (!file.read.picture && refused_from_header) Fail(cut_error, file.read.problem);
  Picture picture = TakeGivenPicture(file, sheet_name, options, notes);
  // Cropped before the colours are converted, so colours found only outside the region take no
  // palette entries.
  if (options.region) picture = Cropped(picture, *options.region);
  const KitPicture sheet = InKitColours(std::move(picture), given, options, notes);
  const Cut cut = CutSheet(sheet.width, sheet.height, tw, th);
  int added = cut.columns * cut.rows;
  if (added == 0) {
    Fail(cut_error,
         std::string(options.region ? "the region" : "the sheet") + " is smaller than one tile of " +
             std::to_string(tw) + "x" + std::to_string(th));
  }
  // Remembered before the append changes TileCount; it is the number of the first new tile in the
  // closing message.
  const int first = map->TileCount;
  std::vector<int> unrepeated;
  if (options.unique) unrepeated = UnrepeatedTiles(*map, sheet, cut);
  // With 18 tiles cut and 12 unrepeated, 6 are repeated and added falls to 12. Without --unique
  // this stays 0 and the whole cut is added.
  const int repeated = options.unique ? added - static_cast<int>(unrepeated.size()) : 0;
  added -= repeated;
  // This is the check that binds with --unique, for which the header check was skipped. It
  // precedes the append, so the map does not grow past its limit.
  if (first + added > vek2::kMapMaxTiles) Fail(cut_error, too_many(added));
  for (const std::string& line : notes) pc::console::WriteLn(line);
  if (cut.dropped_right > 0) {
    pc::console::WriteLn("Warning: the rightmost " + std::to_string(cut.dropped_right) +
                         " columns of pixels, narrower than a tile, were left out.");
  }
  if (cut.dropped_bottom > 0) {
    pc::console::WriteLn("Warning: the bottom " + std::to_string(cut.dropped_bottom) +
                         " rows of pixels, lower than a tile, were left out.");
  }

  if (options.unique) {
    // Takes the same list that gave the count above, so the tiles appended and the numbers
    // reported agree.
    AppendTilesOf(*map, sheet, cut, unrepeated);
    pc::console::WriteLn(std::to_string(repeated) + " of the " + std::to_string(added + repeated) +
                         " tiles repeat one before them and were left out.");
  } else {
    AppendTiles(*map, sheet, cut);
  }
  const std::vector<uint8_t> bytes = vek2::MapFileBytes(*map);
  if (!map_file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
    Fail("Error writing map file " + map_name, pc::FileFailureReason());
  }
  // A kept palette is left untouched on disk, so the map is then committed alone. Otherwise both
  // files are staged before either is committed.
  const bool write_palette = palette_file && !keep_palette;
  if (write_palette && !SavePalette(sheet.palette.data(), *palette_file)) {
    Fail("Error writing palette file " + palette_file->Target(), pc::FileFailureReason());
  }
  const bool done =
      write_palette ? StagedFile::CommitBoth(map_file, *palette_file) : map_file.Commit();
  if (!done) {
    if (map_file.Failed()) Fail("Error writing map file " + map_name, pc::FileFailureReason());
    Fail("Error writing palette file " + palette_file->Target(), pc::FileFailureReason());
  }
  if (keep_palette) {
    pc::console::WriteLn("The tiles take the colours of " + palette_file->Target() +
                         ", the map's palette, which is kept.");
  }
  // Reached only with --unique, since a cut of no tiles ended the run earlier. The map has been
  // written back all the same.
  if (added == 0) {
    pc::console::WriteLn("No tile added to " + map_name + ": each one is in it already.");
  } else {
    pc::console::WriteLn("Tiles " + std::to_string(first) + " to " +
                         std::to_string(map->TileCount - 1) + " of " + map_name + ": " +
                         std::to_string(cut.columns) + " x " + std::to_string(cut.rows) +
                         " tiles of " + std::to_string(tw) + "x" + std::to_string(th) +
                         (repeated > 0 ? " less " + std::to_string(repeated) + " repeated" : "") +
                         "; the map is " + std::to_string(map->MapWidth) + " x " +
                         std::to_string(map->MapHeight) + " cells.");
  }
  pc::console::WriteLn("Conversion done.");
  return 0;
}

int ImgConvMain(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    // Ends the run with the usage status before any option is looked at, as the options of a
    // failed parse may be incomplete.
    pc::EndProgram(pc::kStatusUsage,
                   {"imgconv: " + parsed.error, "imgconv --help lists the modes and options."});
  }
  const Options& options = parsed.options;
  switch (options.mode) {
    case Mode::kHelp:
      pc::console::WriteLn(kTitle);
      for (const std::string& line : HelpLines()) pc::console::WriteLn(line);
      return 0;
    case Mode::kVersion:
      pc::console::WriteLn(kTitle);
      return 0;
    case Mode::kToPng:
      return ToPng(options);
    case Mode::kTiles:
      return Tiles(options);
    case Mode::kSet:
      return ConvertSet(options);
    case Mode::kFrames:
      return ConvertFrames(options);
    case Mode::kConvert:
      // Leaves the switch for the call below, so that each path through the function returns a
      // status.
      break;
  }
  return Convert(options);
}

}  // namespace

// ImgConvMain is handed to pc::Run as the program's body, and what Run returns becomes the exit
// status.
int main(int argc, char** argv) { return pc::Run(argc, argv, ImgConvMain); }
