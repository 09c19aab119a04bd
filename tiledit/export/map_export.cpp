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

std::string Lower(std::string text) {
  // The iterator form: the web page's standard library lacks the ranges one.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

size_t NameStart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string FileNameOf(const std::string& path) { return path.substr(NameStart(path)); }

// The name without its directory and extension.
std::string StemOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string JsonString(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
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
  for (int columns = std::min(tileCount, kTilesetColumns); columns > 1; --columns) {
    if (tileCount % columns == 0) return columns;
  }
  return 1;
}

namespace {

int ColumnsOf(const vek2::MapFile& map) { return TilesetColumns(map.TileCount); }
int RowsOf(const vek2::MapFile& map) { return map.TileCount / ColumnsOf(map); }

// The cells as tile ids, a row a line, separated by commas: rowEnd follows
// every row but the last.
std::string IdRows(const vek2::MapFile& map, int idOffset, const std::string& rowEnd,
                   const std::string& indent) {
  std::string out;
  for (int row = 0; row < map.MapHeight; ++row) {
    out += indent;
    for (int column = 0; column < map.MapWidth; ++column) {
      if (column > 0) out += ',';
      out += Number(map.Cell(column, row) + idOffset);
    }
    if (row + 1 < map.MapHeight) out += rowEnd;
  }
  return out;
}

bool WriteText(const std::string& name, const std::string& text) {
  OutputFile file(name);
  file.Write(text);
  return file.Finish();
}

}  // namespace

std::optional<ExportFormat> FormatOfName(const std::string& name) {
  const std::string file = Lower(FileNameOf(name));
  auto endsWith = [&](const char* extension) {
    const size_t length = std::strlen(extension);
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
      std::memcpy(row + column * tileWidth, tile + tileRow * tileWidth, tileWidth);
    }
  };
  return WriteIndexedPng(name, columns * tileWidth,
                         static_cast<uint32_t>(map.MapHeight) * tileHeight, palette, rows);
}

bool WriteTilesetPicture(const vek2::MapFile& map, const uint8_t* palette, const std::string& name) {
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
  return WriteIndexedPng(name, columns * tileWidth,
                         static_cast<uint32_t>(RowsOf(map)) * tileHeight, palette, rows);
}

std::string MapCsv(const vek2::MapFile& map) { return IdRows(map, 0, "\n", "") + "\n"; }

std::string MapTmx(const vek2::MapFile& map, const std::string& title, const std::string& tileset) {
  const std::string width = Number(map.MapWidth), height = Number(map.MapHeight);
  const std::string tileWidth = Number(map.TileWidth), tileHeight = Number(map.TileHeight);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
         width + "\" height=\"" + height + "\" tilewidth=\"" + tileWidth + "\" tileheight=\"" +
         tileHeight + "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
  out += " <tileset firstgid=\"" + Number(kFirstGid) + "\" name=\"" + XmlEscaped(title) +
         "\" tilewidth=\"" + tileWidth + "\" tileheight=\"" + tileHeight + "\" tilecount=\"" +
         Number(map.TileCount) + "\" columns=\"" + Number(ColumnsOf(map)) + "\">\n";
  out += "  <image source=\"" + XmlEscaped(tileset) + "\" width=\"" +
         Number(ColumnsOf(map) * map.TileWidth) + "\" height=\"" +
         Number(RowsOf(map) * map.TileHeight) + "\"/>\n";
  out += " </tileset>\n";
  out += " <layer id=\"1\" name=\"" + XmlEscaped(title) + "\" width=\"" + width + "\" height=\"" +
         height + "\">\n";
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
  return outputName.substr(0, NameStart(outputName)) + StemOf(outputName) + "-tiles.png";
}

bool ExportMap(const vek2::MapFile& map, const uint8_t* palette, const std::string& name,
               ExportFormat format, std::string& failed) {
  const std::string title = StemOf(name);
  const std::string tileset = TilesetNameFor(name);
  bool written = false;
  failed = name;
  switch (format) {
    case ExportFormat::Png:
      written = WriteMapPicture(map, palette, name);
      break;
    case ExportFormat::Csv:
      written = WriteText(name, MapCsv(map));
      break;
    case ExportFormat::Tmx:
    case ExportFormat::Tmj:
      if (!WriteTilesetPicture(map, palette, tileset)) {
        failed = tileset;
        return false;
      }
      written = WriteText(name, format == ExportFormat::Tmx
                                    ? MapTmx(map, title, FileNameOf(tileset))
                                    : MapTmj(map, title, FileNameOf(tileset)));
      break;
  }
  if (written) failed.clear();
  return written;
}

}  // namespace tiledit
