/*
 * Turns the argument vector into an Options value or a usage error. One pass sorts the arguments
 * into names, flags and raw option texts; after it, help and version are settled, then the texts
 * are converted, and the chosen mode checks how many names it got. Converting only after the pass
 * lets options stand in any order and lets help win over a malformed value. The caller has to look
 * at error first: when it isn't empty, options may be only partly filled.
 */
#include "imgconv/options.h"

#include <charconv>
#include <string_view>

namespace {

// "WxH" with both numbers in 1..max; nothing when it isn't.
std::optional<Size2> ParseSize(std::string_view text, int max_width, int max_height) {
  // Splitting at the first x leaves a second one in the height, where the end test below refuses
  // it: "8x8x8" gives "8" and "8x8".
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  Size2 size;
  auto number = [](std::string_view digits, int& value) {
    if (digits.empty()) return false;
    // from_chars stops at the first character that doesn't belong to the number and still reports
    // success, so end has to be compared too: "16a" reads 16 but ends one character short. A
    // number too large for int comes back as an error. A minus sign is accepted here and left to
    // the range test.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size();
  };
  if (!number(text.substr(0, x), size.width) || !number(text.substr(x + 1), size.height)) {
    return std::nullopt;
  }
  if (size.width < 1 || size.width > max_width || size.height < 1 || size.height > max_height) {
    return std::nullopt;
  }
  return size;
}

// "X,Y,W,H" with X, Y at least 0 and W, H at least 1.
std::optional<Region> ParseRegion(std::string_view text) {
  Region r;
  int* fields[] = {&r.x, &r.y, &r.width, &r.height};
  for (size_t i = 0; i < 4; ++i) {
    // The fourth field takes all that is left, so a fifth number stays inside it and fails the end
    // test: in "0,0,32,32,5" the last field is "32,5".
    const size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(0, comma);
    if (digits.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *fields[i]);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    // After the last field there is no comma to drop; removing comma + 1 there would go beyond the
    // end of text.
    text.remove_prefix(i < 3 ? comma + 1 : comma);
  }
  if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1) return std::nullopt;
  return r;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  bool to_png = false, tiles = false, help = false, version = false, set = false, frames = false;
  bool options_ended = false;
  std::string tile_text, map_text, region_text, key_text;
  bool map_given = false, region_given = false, key_given = false;

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" and an empty argument count as names through the length test, which also keeps
    // arg[0] within the text. Other names that start with a dash have to come after "--".
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      o.names.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Only the long form is split, at its first "=", so a value may hold further ones:
    // "--palette=A=B" gives "A=B". "--palette=" gives an empty value, which is not the same as a
    // missing one.
    if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    auto take_value = [&]() -> std::optional<std::string> {
      if (value) return std::string(*value);
      // Takes the next argument whatever it looks like and moves i past it, so the loop won't see
      // it again: in "--palette --help" the palette is named "--help".
      if (i + 1 < argc) return std::string(argv[++i]);
      return std::nullopt;
    };
    auto flag = [&](bool& target) {
      if (value) {
        parsed.error = std::string(name) + " takes no value";
      }
      // Set even when a value was attached, so "--help=1" still shows the help, which clears the
      // error.
      target = true;
    };

    if (name == "-h" || name == "--help") {
      flag(help);
    } else if (name == "--version") {
      flag(version);
    } else if (name == "--dither") {
      o.dither = true;
    } else if (name == "--no-dither") {
      o.dither = false;
    } else if (name == "--to-png") {
      flag(to_png);
    } else if (name == "--frames") {
      flag(frames);
    } else if (name == "--unique") {
      flag(o.unique);
    } else if (name == "--palette" || name == "--tiles" || name == "--map" || name == "--set" ||
               name == "--region" || name == "--transparent") {
      // Taken once, before the options are told apart, since taking it may advance i. A repeated
      // option keeps its last value.
      const std::optional<std::string> text = take_value();
      if (!text) {
        // The loop goes on after an error, because a later --help or --version still cancels it.
        if (parsed.error.empty()) parsed.error = std::string(name) + " needs a value";
        continue;
      }
      if (name == "--palette") o.palette = *text;
      if (name == "--tiles") {
        tiles = true;
        tile_text = *text;
      }
      if (name == "--map") {
        map_given = true;
        map_text = *text;
      }
      if (name == "--set") {
        set = true;
        o.set_palette = *text;
      }
      if (name == "--region") {
        region_given = true;
        region_text = *text;
      }
      if (name == "--transparent") {
        key_given = true;
        key_text = *text;
      }
    } else if (parsed.error.empty()) {
      parsed.error = "unknown option " + std::string(arg);
    }
  }

  // Help and version win over everything else on the line.
  if (help) {
    // Tested before version, so with both on the line the help is shown.
    o.mode = Mode::kHelp;
    parsed.error.clear();
    return parsed;
  }
  if (version) {
    o.mode = Mode::kVersion;
    parsed.error.clear();
    return parsed;
  }
  if (!parsed.error.empty()) return parsed;

  if (key_given) {
    o.transparent = ParseColourKey(key_text);
    if (!o.transparent) {
      parsed.error = "--transparent " + key_text + ": give a colour as #RRGGBB or an index 0..255";
      return parsed;
    }
  }
  // Each flag counts as 0 or 1, so the sum is the number of different modes asked for: --set with
  // --frames makes 2, while --frames given twice still makes 1.
  if (int{to_png} + int{tiles} + int{set} + int{frames} > 1) {
    parsed.error = "--to-png, --tiles, --set and --frames are different modes: give one";
    return parsed;
  }
  if (!tiles && (map_given || region_given || o.unique)) {
    parsed.error = std::string(map_given ? "--map" : region_given ? "--region" : "--unique") +
                   " goes with --tiles";
    return parsed;
  }
  if (to_png) {
    o.mode = Mode::kToPng;
    if (o.palette) parsed.error = "--to-png takes its palette as an argument, not --palette";
    if (o.names.size() != 3) parsed.error = "--to-png needs IMAGE.VKI PALETTE.PAL OUT.PNG";
  } else if (tiles) {
    o.mode = Mode::kTiles;
    if (auto size = ParseSize(tile_text, kMaxTileWidth, kMaxTileHeight)) {
      o.tile = *size;
    } else {
      // The limits are spelled out in this message, so it has to change together with
      // kMaxTileWidth and kMaxTileHeight.
      parsed.error = "--tiles " + tile_text + ": give WxH with W 1..26 and H 1..28";
    }
    // Without --map, o.map stays empty, so a caller can tell the default size from one that was
    // asked for.
    if (map_given) {
      if (auto size = ParseSize(map_text, kMaxMapSide, kMaxMapSide)) {
        o.map = *size;
      } else {
        parsed.error = "--map " + map_text + ": give CxR, columns and rows 1..200";
      }
    }
    if (region_given) {
      o.region = ParseRegion(region_text);
      if (!o.region) {
        parsed.error = "--region " + region_text + ": give X,Y,W,H in pixels (W and H at least 1)";
      }
    }
    // Counted only while there is no error, so that a message about a bad size or region isn't
    // replaced.
    if (parsed.error.empty() && (o.names.size() < 2 || o.names.size() > 3)) {
      parsed.error = "--tiles needs SHEET MAP and may take PALETTE";
    }
  } else if (set) {
    o.mode = Mode::kSet;
    if (o.names.empty()) parsed.error = "--set needs PALETTE and at least one picture";
  } else if (frames) {
    o.mode = Mode::kFrames;
    if (o.names.size() != 3) parsed.error = "--frames needs ANIMATION NAME PALETTE";
  }
  // With none of the mode flags given, the mode is still kConvert and the number of names has not
  // been checked.
  return parsed;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The limits and defaults are written out by hand: a change to kMaxTileWidth, kMaxTileHeight,
// kMaxMapSide or kDefaultMapSize has to be made in this text as well.
const std::vector<std::string>& HelpLines() {
  static const std::vector<std::string> lines = {
      "Usage: imgconv [input [output [palette]]]",
      "       imgconv [--palette P|default] [--no-dither] [input [output [palette]]]",
      "       imgconv --to-png IMAGE.VKI PALETTE.PAL OUT.PNG",
      "       imgconv --tiles WxH [--map CxR] [--region X,Y,W,H] [--unique] [--palette P]",
      "               SHEET MAP [PALETTE]",
      "       imgconv --set PALETTE [--palette P] PICTURE...",
      "       imgconv --frames ANIMATION NAME PALETTE",
      "       imgconv -h | --help | --version",
      "",
      "Converts a picture into a kit image file and a palette file:",
      "  input    the picture: a 256-colour PCX, a PNG, a GIF, an 8-bit (or RLE),",
      "           24-bit or 32-bit BMP, a TGA, a JPEG or an Aseprite sprite, told by",
      "           its content (of several frames, the first); at most 65531 pixels.",
      "           The name is checked as typed, so give it in full (a name without a",
      "           dot must exist as typed; the picture is then read with \".PCX\" added)",
      "  output   the image file to write, without its extension (\".VKI\" is added)",
      "  palette  the palette file to write, named exactly as given",
      "A name that is not given is asked for, and the answer is taken as typed.",
      "Palette pictures keep their pixels and colours. Others keep their colours",
      "when they have at most 256 at the palette's 6 bits a value, and are reduced",
      "to 256 otherwise. Transparent pixels (alpha below 128, a GIF's transparent",
      "index, a PNG's tRNS) become colour 0, the kit's transparent colour, which no",
      "other pixel gets; in a palette picture the transparent entry trades places",
      "with entry 0. A picture of several frames converts its first.",
      "",
      "Options:",
      "  --palette FILE.PAL  map the picture onto this kit palette by nearest colour",
      "                      (\".PAL\" added to a name without a dot), and write it",
      "  --palette default   the same with the kit's default palette; with either,",
      "                      transparent pixels of any picture become colour 0",
      "  --transparent C     pixels of colour C (#RRGGBB, or an index 0..255 of a",
      "                      palette picture's table) become colour 0; with --to-png,",
      "                      the PNG marks the kit's entry C (an index) or the",
      "                      entries of colour C as transparent",
      "  --dither            dither when reducing to 256 colours (the default)",
      "  --no-dither         don't",
      "  --to-png            write IMAGE.VKI in the colours of PALETTE.PAL as an",
      "                      indexed PNG (\".VKI\" and \".PAL\" added to names",
      "                      without a dot)",
      "  --tiles WxH         cut SHEET (up to 4096 x 4096) into tiles of W x H pixels",
      "                      (W 1..26, H 1..28), left to right, top to bottom, into",
      "                      the map file MAP (\".VKM\" added to a name without a",
      "                      dot): a new map, or after the tiles of an existing one",
      "                      of that tile size, its cells kept; at most 256 tiles in",
      "                      all. PALETTE, if given, receives the sheet's palette",
      "  --map CxR           the size of a new map in cells (default 20x15, 1..200)",
      "  --region X,Y,W,H    cut only this part of the sheet (pixels)",
      "  --unique            leave out tiles identical to one already cut or already",
      "                      in the map",
      "  --set PALETTE       reduce every PICTURE together to one palette (or map",
      "                      them onto --palette P), write each as NAME.VKI beside",
      "                      it and the palette once",
      "  --frames            every frame of an animated GIF, PNG (APNG) or",
      "                      Aseprite sprite, as a viewer shows it: NAME00.VKI,",
      "                      NAME01.VKI ..., their delays in NAME.TXT, one",
      "                      palette for all",
      "  -h, --help          show this text",
      "  --version           show the version",
      "",
      "Exit status: 0 done, 1 an error (\"!! \" lines), 2 a wrong command line.",
  };
  return lines;
}
