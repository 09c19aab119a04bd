/*
 * Turns a map in memory into files for other programs. ExportMap picks the form: a picture is
 * copied from the tiles row by row as the PNG encoder asks for it, while the text formats are
 * built as one string and then written. CSV, TMX and TMJ share IdRows for their cells. The two map
 * formats also describe a tileset picture, and both the description and the drawing take their
 * layout from ColumnsOf and RowsOf, so they agree. Names are escaped on the way in, but the caller
 * must have passed them through NameProblem first.
 */
#include "tiledit/export/map_export.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tiledit/export/output_file.h"
#include "tiledit/export/png_file.h"

namespace tiledit {
namespace {

// Tile ids in TMX and TMJ count from 1: 0 is an empty cell there.
constexpr int kFirstGid = 1;

// The cast to unsigned char matters: tolower is undefined for the negative values that a plain
// char can hold for bytes from 0x80 up.
std::string Lower(std::string text) {
  // The iterator form: the web page's standard library lacks the ranges one.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

// The index just past the last slash: 5 for "maps/level.tmx", 0 for a name without a directory.
size_t NameStart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string FileNameOf(const std::string& path) { return path.substr(NameStart(path)); }

// The name without its directory and extension.
std::string StemOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "level.v2.tmx" gives "level.v2". A name that starts with its
  // only dot is kept whole, as the stem would otherwise be empty.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Goes over the text once, a character at a time, so the ampersands it adds are not escaped again.
// Bytes from 0x80 up pass unchanged, as the file is declared UTF-8.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // An attribute's white space would be read back as spaces.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

// Whether text is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& text) {
  // Each pass takes one character: the lead byte tells how many bytes follow and gives the top
  // bits, and each following byte adds six. C3 A9 starts with 3 and becomes 3 * 64 + 0x29 = 0xE9.
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int more = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, code = lead & 0x07u;
    } else {
      // Here end continuation bytes without a lead, 0xC0 and 0xC1, which could only spell codes
      // below 0x80, and 0xF5 and up, which would go past U+10FFFF.
      return false;
    }
    if (i + static_cast<size_t>(more) >= text.size()) return false;  // cut off
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = code << 6 | (next & 0x3Fu);
    }
    // The smallest code that needs this many following bytes, which is the index. E0 80 AF decodes
    // to 0x2F, below the 0x800 for two, and is refused as overlong.
    const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (code < lowest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

std::string JsonString(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    // Compared as unsigned: where char is signed, the bytes of a UTF-8 character would be negative
    // and count as control characters below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

int TilesetColumns(int tileCount) {
  // Counts down, so the first divisor met is the largest: 48 tiles give 16 at once, 35 tiles give
  // 7. A count of 0 skips the loop and gives 1, so RowsOf can divide by the result.
  for (int columns = std::min(tileCount, kTilesetColumns); columns > 1; --columns) {
    if (tileCount % columns == 0) return columns;
  }
  return 1;
}

namespace {

int ColumnsOf(const vek2::MapFile& map) { return TilesetColumns(map.TileCount); }
// Divides without remainder, because TilesetColumns returns a divisor of the count.
int RowsOf(const vek2::MapFile& map) { return map.TileCount / ColumnsOf(map); }

// The cells as tile ids, a row a line, separated by commas: rowEnd follows
// every row but the last.
std::string IdRows(const vek2::MapFile& map, int idOffset, const std::string& rowEnd,
                   const std::string& indent) {
  // Cells 0 3 over 1 0 with offset 1 and a rowEnd of comma and line feed give "1,4," on one line
  // and "2,1" on the next.
  std::string out;
  for (int row = 0; row < map.MapHeight; ++row) {
    out += indent;
    for (int column = 0; column < map.MapWidth; ++column) {
      if (column > 0) out += ',';
      out += Number(map.Cell(column, row) + idOffset);
    }
    // The last row gets no rowEnd: a comma there would break the JSON array. Callers add the
    // closing line feed themselves.
    if (row + 1 < map.MapHeight) out += rowEnd;
  }
  return out;
}

bool WriteText(const std::string& name, const std::string& text) {
  OutputFile file(name);
  // The result needs no check here, as the file remembers a failed write and Finish reports it.
  file.Write(text);
  return file.Finish();
}

}  // namespace

std::optional<ExportFormat> FormatOfName(const std::string& name) {
  const std::string file = Lower(FileNameOf(name));
  auto endsWith = [&](const char* extension) {
    const size_t length = std::strlen(extension);
    // The name must be longer than the extension, so ".png" alone has no format; this also keeps
    // the unsigned subtraction from wrapping.
    return file.size() > length && file.compare(file.size() - length, length, extension) == 0;
  };
  if (endsWith(".png")) return ExportFormat::Png;
  if (endsWith(".csv")) return ExportFormat::Csv;
  if (endsWith(".tmx")) return ExportFormat::Tmx;
  if (endsWith(".tmj")) return ExportFormat::Tmj;
  return std::nullopt;
}

bool WriteMapPicture(const vek2::MapFile& map, const uint8_t* palette, const std::string& name) {
  const auto tileWidth = static_cast<uint32_t>(map.TileWidth);
  const auto tileHeight = static_cast<uint32_t>(map.TileHeight);
  const auto columns = static_cast<uint32_t>(map.MapWidth);
  auto rows = [&](uint32_t y, uint8_t* row) {
    const auto cellRow = static_cast<int>(y / tileHeight);
    const uint32_t tileRow = y % tileHeight;
    for (uint32_t column = 0; column < columns; ++column) {
      const uint8_t* tile = map.TilePixels(map.Cell(static_cast<int>(column), cellRow));
      // A tile's pixels lie line after line, a byte each, so its line starts at tileRow *
      // tileWidth.
      std::memcpy(row + column * tileWidth, tile + tileRow * tileWidth, tileWidth);
    }
  };
  return WriteIndexedPng(name, columns * tileWidth,
                         static_cast<uint32_t>(map.MapHeight) * tileHeight, palette, rows);
}

bool DrawTilesetPicture(const vek2::MapFile& map, const uint8_t* palette, OutputFile& file) {
  const auto tileWidth = static_cast<uint32_t>(map.TileWidth);
  const auto tileHeight = static_cast<uint32_t>(map.TileHeight);
  const auto columns = static_cast<uint32_t>(ColumnsOf(map));
  auto rows = [&](uint32_t y, uint8_t* row) {
    const uint32_t tileRow = y % tileHeight;
    for (uint32_t column = 0; column < columns; ++column) {
      const uint32_t tile = y / tileHeight * columns + column;
      std::memcpy(row + column * tileWidth,
                  map.TilePixels(static_cast<int>(tile)) + tileRow * tileWidth, tileWidth);
    }
  };
  // The file is left unfinished, so that ExportMap can put it in place together with the map text.
  return EncodeIndexedPng(file, columns * tileWidth,
                          static_cast<uint32_t>(RowsOf(map)) * tileHeight, palette, rows);
}

// Ids are the map's own here, counted from 0, unlike those in TMX and TMJ.
std::string MapCsv(const vek2::MapFile& map) { return IdRows(map, 0, "\n", "") + "\n"; }

std::string MapTmx(const vek2::MapFile& map, const std::string& title, const std::string& tileset) {
  const std::string width = Number(map.MapWidth), height = Number(map.MapHeight);
  const std::string tileWidth = Number(map.TileWidth), tileHeight = Number(map.TileHeight);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The next layer id is 2 because the single layer written below has id 1.
  out += "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
         width + "\" height=\"" + height + "\" tilewidth=\"" + tileWidth + "\" tileheight=\"" +
         tileHeight + "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
  out += " <tileset firstgid=\"" + Number(kFirstGid) + "\" name=\"" + XmlEscaped(title) +
         "\" tilewidth=\"" + tileWidth + "\" tileheight=\"" + tileHeight + "\" tilecount=\"" +
         Number(map.TileCount) + "\" columns=\"" + Number(ColumnsOf(map)) + "\">\n";
  // The size must be that of the picture DrawTilesetPicture makes, since readers cut the tiles out
  // by it.
  out += "  <image source=\"" + XmlEscaped(tileset) + "\" width=\"" +
         Number(ColumnsOf(map) * map.TileWidth) + "\" height=\"" +
         Number(RowsOf(map) * map.TileHeight) + "\"/>\n";
  out += " </tileset>\n";
  out += " <layer id=\"1\" name=\"" + XmlEscaped(title) + "\" width=\"" + width + "\" height=\"" +
         height + "\">\n";
  // The comma in rowEnd makes the rows one unbroken list; a line feed alone would not separate the
  // last id of a row from the first of the next.
  out += "  <data encoding=\"csv\">\n" + IdRows(map, kFirstGid, ",\n", "") + "\n</data>\n";
  out += " </layer>\n</map>\n";
  return out;
}

std::string MapTmj(const vek2::MapFile& map, const std::string& title, const std::string& tileset) {
  const std::string width = Number(map.MapWidth), height = Number(map.MapHeight);
  const std::string tileWidth = Number(map.TileWidth), tileHeight = Number(map.TileHeight);
  std::string out = "{\n";
  out += " \"type\":\"map\",\n \"version\":\"1.10\",\n";
  out += " \"orientation\":\"orthogonal\",\n \"renderorder\":\"right-down\",\n";
  out += " \"width\":" + width + ",\n \"height\":" + height + ",\n";
  out += " \"tilewidth\":" + tileWidth + ",\n \"tileheight\":" + tileHeight + ",\n";
  out += " \"infinite\":false,\n \"nextlayerid\":2,\n \"nextobjectid\":1,\n";
  out += " \"compressionlevel\":-1,\n";
  out += " \"layers\":[\n  {\n";
  out += "   \"id\":1,\n   \"name\":" + JsonString(title) + ",\n   \"type\":\"tilelayer\",\n";
  out += "   \"x\":0,\n   \"y\":0,\n   \"width\":" + width + ",\n   \"height\":" + height + ",\n";
  out += "   \"opacity\":1,\n   \"visible\":true,\n   \"encoding\":\"csv\",\n";
  // In TMJ the cells are a JSON array of numbers and not a string, so they stand unquoted in
  // brackets.
  out += "   \"data\":[\n" + IdRows(map, kFirstGid, ",\n", "    ") + "\n   ]\n";
  out += "  }\n ],\n";
  out += " \"tilesets\":[\n  {\n";
  out += "   \"firstgid\":" + Number(kFirstGid) + ",\n   \"name\":" + JsonString(title) + ",\n";
  out += "   \"tilewidth\":" + tileWidth + ",\n   \"tileheight\":" + tileHeight + ",\n";
  out += "   \"tilecount\":" + Number(map.TileCount) +
         ",\n   \"columns\":" + Number(ColumnsOf(map)) + ",\n";
  out += "   \"margin\":0,\n   \"spacing\":0,\n";
  out += "   \"image\":" + JsonString(tileset) + ",\n";
  out += "   \"imagewidth\":" + Number(ColumnsOf(map) * map.TileWidth) + ",\n";
  out += "   \"imageheight\":" + Number(RowsOf(map) * map.TileHeight) + "\n";
  out += "  }\n ]\n}\n";
  return out;
}

std::string TilesetNameFor(const std::string& outputName) {
  // Just the extension is dropped, so "level.tmx" and "level.tmj" in one directory share
  // "level-tiles.png", and exporting the second replaces the picture of the first.
  return outputName.substr(0, NameStart(outputName)) + StemOf(outputName) + "-tiles.png";
}

std::string NameProblem(const std::string& name, ExportFormat format) {
  if (format != ExportFormat::Tmx && format != ExportFormat::Tmj) return {};
  // The directory isn't looked at, because the title and the tileset reference are both made from
  // the file name alone.
  const std::string file = FileNameOf(name);
  if (!IsUtf8(file)) return "its name is not UTF-8 text, which TMX and TMJ files hold";
  if (format == ExportFormat::Tmx) {
    for (char c : file) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        return "its name holds a control character, which a TMX file can't hold";
      }
    }
  }
  return {};
}

bool ExportMap(const vek2::MapFile& map, const uint8_t* palette, const std::string& name,
               ExportFormat format, std::string& failed) {
  // The map file is blamed unless a branch below finds that the tileset was at fault; success
  // clears the name at the end.
  failed = name;
  bool written = false;
  switch (format) {
    case ExportFormat::Png:
      written = WriteMapPicture(map, palette, name);
      break;
    case ExportFormat::Csv:
      written = WriteText(name, MapCsv(map));
      break;
    case ExportFormat::Tmx:
    case ExportFormat::Tmj: {
      // Both destinations are found writable before either is written.
      const std::string tileset = TilesetNameFor(name);
      // Both are local, so each early return below drops them unfinished and the files already on
      // disk stay as they were.
      OutputFile tiles(tileset);
      OutputFile text(name);
      if (!tiles.Good()) {
        failed = tileset;
        return false;
      }
      if (!text.Good()) return false;
      if (!DrawTilesetPicture(map, palette, tiles)) {
        failed = tileset;
        return false;
      }
      const std::string title = StemOf(name);
      // The reference carries no directory, as the picture lies beside the map file and is found
      // relative to it.
      const std::string source = FileNameOf(tileset);
      text.Write(format == ExportFormat::Tmx ? MapTmx(map, title, source) : MapTmj(map, title, source));
      written = OutputFile::FinishBoth(tiles, text);
      // FinishBoth marks the file that couldn't take its name, so the tileset is named when it is
      // the marked one.
      if (!written && !tiles.Good()) failed = tileset;
      break;
    }
  }
  if (written) failed.clear();
  return written;
}

}  // namespace tiledit
