/*
 * Reads a Tiled map, as XML or JSON, into one TiledMap that no longer shows which form it came
 * from. ReadTiledMap picks the form by the first character; MapFromXml and MapFromJson then read
 * the map's sizes, its tilesets and its layers, in that order. A tileset in a file of its own goes
 * through ReadExternalTileset, which chooses again, so either kind of map may use either kind of
 * tileset. Absent values keep the defaults of the structures, and malformed ones fail. Whether
 * TILEDIT can take the map is left to ImportTiledMap.
 */
#include "tiledit/import/tiled_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "imgconv/read_picture.h"
#include "tiledit/import/json_reader.h"
#include "tiledit/import/xml_reader.h"

namespace {

// The largest 32-bit unsigned number. Ids up to it can be cast from double to uint32_t without
// loss.
constexpr double kMostId = 4294967295.0;

// Keeps the slash, so a name can be appended as it is: maps/a.tmx gives maps/, and a.tmx gives an
// empty folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Names inside a map or tileset are relative to the file that holds them. With the folder maps/,
// ../art/t.png becomes maps/../art/t.png; a name starting with a slash is kept.
std::string Beside(const std::string& folder, const std::string& relative) {
  return !relative.empty() && relative[0] == '/' ? relative : folder + relative;
}

bool ReadText(const std::string& path, std::string& text, std::string& problem) {
  if (path.find('\0') != std::string::npos) {
    problem = "a file name in it holds a NUL character";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, problem)) {
    problem = path + ": " + problem;
    return false;
  }
  text.assign(bytes.begin(), bytes.end());
  return true;
}

// Space around the number is trimmed because from_chars accepts none, and ids in CSV data have
// line breaks beside them. The whole rest must be digits: "\n12" gives 12, while "12a", "-1" and
// an empty text are false. Numbers above 32 bits are false too.
bool Unsigned(std::string_view text, uint32_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' ||
                           text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                           text.back() == '\t'))
    text.remove_suffix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// A tileset of its own file, TSX or TSJ (told by its first character), for
// either kind of map.
bool ReadExternalTileset(const std::string& path, TiledTileset& tileset, std::string& problem);

// ---- TMX and TSX -------------------------------------------------------------

// An attribute holding a whole number; false when it is there but isn't one.
bool IntAttribute(const XmlElement& element, std::string_view name, int& value) {
  const std::string* text = element.Attribute(name);
  // An absent attribute is no error: value keeps what the caller put there, which is how defaults
  // survive.
  if (text == nullptr) return true;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The end must be reached as well, or "16px" would pass as 16.
  return error == std::errc{} && end == text->data() + text->size();
}

std::string AttributeOr(const XmlElement& element, std::string_view name, const char* fallback) {
  const std::string* text = element.Attribute(name);
  return text ? *text : fallback;
}

// Used for a tileset inside the map and for the root of a TSX file alike; folder is that of
// whichever file holds the element. It doesn't touch FirstGid, which belongs to the map.
bool TilesetFromXml(const XmlElement& element, const std::string& folder, TiledTileset& tileset,
                    std::string& problem) {
  tileset.Name = AttributeOr(element, "name", "");
  bool ok = IntAttribute(element, "tilewidth", tileset.TileWidth) &&
            IntAttribute(element, "tileheight", tileset.TileHeight) &&
            IntAttribute(element, "tilecount", tileset.TileCount) &&
            IntAttribute(element, "columns", tileset.Columns) &&
            IntAttribute(element, "margin", tileset.Margin) &&
            IntAttribute(element, "spacing", tileset.Spacing);
  // Without an image child, Image stays empty, and ImportTiledMap refuses the tileset as a
  // collection of pictures.
  if (const XmlElement* image = element.Child("image")) {
    tileset.Image = Beside(folder, AttributeOr(*image, "source", ""));
    ok = ok && IntAttribute(*image, "width", tileset.ImageWidth) &&
         IntAttribute(*image, "height", tileset.ImageHeight);
  }
  if (!ok) problem = "the tileset \"" + tileset.Name + "\" has a number that isn't one";
  return ok;
}

bool ReadTsx(const std::string& path, TiledTileset& tileset, std::string& problem) {
  std::string text;
  if (!ReadText(path, text, problem)) return false;
  std::optional<XmlElement> root = ParseXml(text, problem);
  if (!root) {
    problem = path + ": " + problem;
    return false;
  }
  // Any well-formed XML file parses, so the root's name is what tells a tileset from, say, another
  // map.
  if (root->Name != "tileset") {
    problem = path + " is not a tileset";
    return false;
  }
  // The picture's name counts from the TSX file's folder, not from the map's.
  return TilesetFromXml(*root, FolderOf(path), tileset, problem);
}

// Each character adds 6 bits at the bottom of bits, and count says how many are waiting. "AQ"
// brings 000000 and 010000: 12 bits, from which the byte 1 leaves and 4 stay. At most 12 bits wait
// at a time, so older ones may fall off the top of the word.
bool Base64Gids(std::string_view text, std::vector<uint32_t>& gids) {
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '+') value = 62;
    else if (c == '/') value = 63;
    else if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    else return false;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  // An id is four bytes, so any other length means that the data was cut or is no list of ids.
  if (bytes.size() % 4 != 0) return false;
  // Lowest byte first, whatever the machine's own order: 01 02 00 00 is 1 + 2 * 256 = 513.
  for (size_t i = 0; i < bytes.size(); i += 4)
    gids.push_back(uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 | uint32_t{bytes[i + 2]} << 16 |
                   uint32_t{bytes[i + 3]} << 24);
  return true;
}

// Takes one item off the front per turn. Empty text gives no ids and true; the importer compares
// the count with the map's size later.
bool CsvGids(std::string_view text, std::vector<uint32_t>& gids) {
  while (!text.empty()) {
    const size_t comma = text.find(',');
    // Without a comma, substr takes all that is left, which is the last item.
    const std::string_view item = text.substr(0, comma);
    uint32_t gid;
    if (!Unsigned(item, gid)) {
      // Only space may follow the last comma.
      if (comma == std::string_view::npos && item.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return true;
      return false;
    }
    gids.push_back(gid);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

std::string LayerProblem(const TiledLayer& layer, const std::string& why) {
  return "its tile layer \"" + layer.Name + "\" " + why;
}

// True means refused, with problem set. No compression named means nothing to refuse.
bool CompressionRefused(const std::string& compression, const TiledLayer& layer,
                        std::string& problem) {
  if (compression.empty()) return false;
  problem = LayerProblem(layer, "is compressed (" + compression +
                                    "): save it in Tiled with the layer format CSV");
  return true;
}

// Appends the ids to layer.Gids in the order of the data, from any of three forms: CSV, base64, or
// one tile element per cell. Their number isn't checked here.
bool LayerDataFromXml(const XmlElement& element, TiledLayer& layer, std::string& problem) {
  const XmlElement* data = element.Child("data");
  if (data == nullptr) {
    problem = LayerProblem(layer, "has no data");
    return false;
  }
  if (CompressionRefused(AttributeOr(*data, "compression", ""), layer, problem)) return false;
  const std::string encoding = AttributeOr(*data, "encoding", "");
  bool ok = true;
  if (encoding == "csv") {
    ok = CsvGids(data->Text, layer.Gids);
  } else if (encoding == "base64") {
    ok = Base64Gids(data->Text, layer.Gids);
  } else if (encoding.empty()) {
    for (const XmlElement& tile : data->Children) {
      if (tile.Name != "tile") continue;
      uint32_t gid = 0;
      const std::string* text = tile.Attribute("gid");
      // A tile without a gid is an empty cell and counts as 0, so that the cells after it keep
      // their places.
      if (text != nullptr && !Unsigned(*text, gid)) ok = false;
      layer.Gids.push_back(gid);
    }
  } else {
    // Returns at once, so the general message below doesn't replace this one.
    problem = LayerProblem(layer, "has data in the unknown encoding " + encoding);
    return false;
  }
  if (!ok) problem = LayerProblem(layer, "holds an id that isn't one");
  return ok;
}

// Layers inside groups are added to the same flat list, in document order, and the group itself
// isn't recorded. Object and image layers are kept by name alone, so that the importer can say
// they were left out.
bool LayersFromXml(const XmlElement& parent, TiledMap& map, std::string& problem) {
  for (const XmlElement& child : parent.Children) {
    if (child.Name == "group") {
      if (!LayersFromXml(child, map, problem)) return false;
      continue;
    }
    if (child.Name != "layer" && child.Name != "objectgroup" && child.Name != "imagelayer")
      continue;
    TiledLayer layer;
    layer.Name = AttributeOr(child, "name", "");
    layer.TileLayer = child.Name == "layer";
    if (layer.TileLayer) {
      if (!IntAttribute(child, "width", layer.Width) || !IntAttribute(child, "height", layer.Height)) {
        problem = LayerProblem(layer, "has a size that isn't one");
        return false;
      }
      // Asked before this layer joins the list. Only the first tile layer has its data read, the
      // same one the importer will choose, so a later layer with compressed data doesn't stop the
      // import.
      const bool first = std::none_of(map.Layers.begin(), map.Layers.end(),
                                      [](const TiledLayer& l) { return l.TileLayer; });
      if (first && !LayerDataFromXml(child, layer, problem)) return false;
    }
    map.Layers.push_back(std::move(layer));
  }
  return true;
}

bool MapFromXml(const std::string& text, const std::string& folder, TiledMap& map,
                std::string& problem) {
  std::optional<XmlElement> root = ParseXml(text, problem);
  if (!root) return false;
  if (root->Name != "map") {
    problem = "it is not a map (its root is <" + root->Name + ">)";
    return false;
  }
  map.Orientation = AttributeOr(*root, "orientation", "");
  // An absent attribute counts as a finite map.
  map.Infinite = AttributeOr(*root, "infinite", "0") == "1";
  if (!IntAttribute(*root, "width", map.Width) || !IntAttribute(*root, "height", map.Height) ||
      !IntAttribute(*root, "tilewidth", map.TileWidth) ||
      !IntAttribute(*root, "tileheight", map.TileHeight)) {
    problem = "its size is not a number";
    return false;
  }
  if (map.Infinite) return true;  // the importer refuses it; its chunks aren't read
  for (const XmlElement& child : root->Children) {
    if (child.Name != "tileset") continue;
    TiledTileset tileset;
    // The first id stands in the map even when the rest of the tileset is in another file, so it
    // is read here for both cases.
    if (!IntAttribute(child, "firstgid", tileset.FirstGid)) {
      problem = "a tileset's first id is not a number";
      return false;
    }
    const std::string* source = child.Attribute("source");
    const bool read = source ? ReadExternalTileset(Beside(folder, *source), tileset, problem)
                             : TilesetFromXml(child, folder, tileset, problem);
    if (!read) return false;
    map.Tilesets.push_back(std::move(tileset));
  }
  // Comes after the loop over tilesets, so the two may stand in any order in the file.
  return LayersFromXml(*root, map, problem);
}

// ---- TMJ and TSJ -------------------------------------------------------------

bool JsonInt(const JsonValue& object, std::string_view name, int& value) {
  const JsonValue* member = object.Member(name);
  // As with IntAttribute, an absent member leaves the default in value.
  if (member == nullptr) return true;
  // JSON has one kind of number, held as a double: 16 and 16.0 pass, 16.5 doesn't. The bound of
  // 1e9 keeps the cast within an int, and also refuses an infinity made by a number such as 1e999.
  if (member->Type != JsonValue::Kind::Number || member->Number != std::floor(member->Number) ||
      std::fabs(member->Number) > 1e9)
    return false;
  value = static_cast<int>(member->Number);
  return true;
}

// A member that is absent and one that isn't a string look the same to the caller: both give an
// empty text.
std::string JsonText(const JsonValue& object, std::string_view name) {
  const JsonValue* member = object.Member(name);
  return member && member->Type == JsonValue::Kind::String ? member->String : std::string();
}

bool TilesetFromJson(const JsonValue& object, const std::string& folder, TiledTileset& tileset,
                     std::string& problem) {
  tileset.Name = JsonText(object, "name");
  const bool ok = JsonInt(object, "tilewidth", tileset.TileWidth) &&
                  JsonInt(object, "tileheight", tileset.TileHeight) &&
                  JsonInt(object, "tilecount", tileset.TileCount) &&
                  JsonInt(object, "columns", tileset.Columns) &&
                  JsonInt(object, "margin", tileset.Margin) &&
                  JsonInt(object, "spacing", tileset.Spacing) &&
                  JsonInt(object, "imagewidth", tileset.ImageWidth) &&
                  JsonInt(object, "imageheight", tileset.ImageHeight);
  const std::string image = JsonText(object, "image");
  // The test matters: Beside would turn an empty name into the folder's, and the importer knows a
  // collection of pictures by its empty Image.
  if (!image.empty()) tileset.Image = Beside(folder, image);
  if (!ok) problem = "the tileset \"" + tileset.Name + "\" has a number that isn't one";
  return ok;
}

bool ReadExternalTileset(const std::string& path, TiledTileset& tileset, std::string& problem) {
  std::string text;
  if (!ReadText(path, text, problem)) return false;
  // The three bytes of a byte order mark are skipped like space, so a file that has one is still
  // told by its first real character.
  const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string::npos && text[first] == '<') return ReadTsx(path, tileset, problem);
  std::optional<JsonValue> root = ParseJson(text, problem);
  if (!root || root->Type != JsonValue::Kind::Object) {
    // The right side is built from the old problem before it is assigned, so the parser's reason
    // is kept behind the path.
    problem = path + ": " + (root ? "it is not a tileset" : problem);
    return false;
  }
  return TilesetFromJson(*root, FolderOf(path), tileset, problem);
}

bool LayerDataFromJson(const JsonValue& object, TiledLayer& layer, std::string& problem) {
  if (CompressionRefused(JsonText(object, "compression"), layer, problem)) return false;
  const JsonValue* data = object.Member("data");
  bool ok = data != nullptr;
  if (ok && data->Type == JsonValue::Kind::String) {
    // Text data must be declared as base64; a string without that encoding is refused rather than
    // guessed at.
    ok = JsonText(object, "encoding") == "base64" && Base64Gids(data->String, layer.Gids);
  } else if (ok && data->Type == JsonValue::Kind::Array) {
    // JsonInt won't do for ids: it stops at 1e9, and Tiled keeps its flip marks in the top bits,
    // so a flipped tile's id is larger. Such ids pass here, and ImportTiledMap names the cell.
    for (const JsonValue& item : data->Items) {
      if (item.Type != JsonValue::Kind::Number || item.Number < 0 || item.Number > kMostId ||
          item.Number != std::floor(item.Number)) {
        ok = false;
        break;
      }
      layer.Gids.push_back(static_cast<uint32_t>(item.Number));
    }
  } else {
    ok = false;
  }
  if (!ok) problem = LayerProblem(layer, "has data that isn't a list of ids");
  return ok;
}

bool LayersFromJson(const JsonValue& parent, TiledMap& map, std::string& problem) {
  const JsonValue* layers = parent.Member("layers");
  // No list of layers counts as an empty one; the importer then reports that there is no tile
  // layer.
  if (layers == nullptr || layers->Type != JsonValue::Kind::Array) return true;
  for (const JsonValue& object : layers->Items) {
    const std::string type = JsonText(object, "type");
    if (type == "group") {
      // A group has a layers member of its own, so the same function reads it, into the same map.
      if (!LayersFromJson(object, map, problem)) return false;
      continue;
    }
    TiledLayer layer;
    layer.Name = JsonText(object, "name");
    layer.TileLayer = type == "tilelayer";
    if (layer.TileLayer) {
      if (!JsonInt(object, "width", layer.Width) || !JsonInt(object, "height", layer.Height)) {
        problem = LayerProblem(layer, "has a size that isn't one");
        return false;
      }
      // The same rule as for XML: the data of later tile layers isn't looked at.
      const bool first = std::none_of(map.Layers.begin(), map.Layers.end(),
                                      [](const TiledLayer& l) { return l.TileLayer; });
      if (first && !LayerDataFromJson(object, layer, problem)) return false;
    }
    map.Layers.push_back(std::move(layer));
  }
  return true;
}

bool MapFromJson(const std::string& text, const std::string& folder, TiledMap& map,
                 std::string& problem) {
  std::optional<JsonValue> root = ParseJson(text, problem);
  if (!root) return false;
  // A TSJ tileset is an object too, so the type member has to say that it is a map.
  if (root->Type != JsonValue::Kind::Object || JsonText(*root, "type") != "map") {
    problem = "it is not a map";
    return false;
  }
  map.Orientation = JsonText(*root, "orientation");
  const JsonValue* infinite = root->Member("infinite");
  // Only a true of JSON's own counts; an absent member or one of another kind means finite.
  map.Infinite = infinite && infinite->Type == JsonValue::Kind::Bool && infinite->Bool;
  if (!JsonInt(*root, "width", map.Width) || !JsonInt(*root, "height", map.Height) ||
      !JsonInt(*root, "tilewidth", map.TileWidth) || !JsonInt(*root, "tileheight", map.TileHeight)) {
    problem = "its size is not a number";
    return false;
  }
  if (map.Infinite) return true;
  // Without the list the map has no tilesets, which CheckMap refuses by their number.
  if (const JsonValue* tilesets = root->Member("tilesets");
      tilesets && tilesets->Type == JsonValue::Kind::Array) {
    for (const JsonValue& object : tilesets->Items) {
      TiledTileset tileset;
      if (!JsonInt(object, "firstgid", tileset.FirstGid)) {
        problem = "a tileset's first id is not a number";
        return false;
      }
      const std::string source = JsonText(object, "source");
      // A source means that the tileset is in its own file, and the object here then gives just
      // the first id.
      const bool read = !source.empty()
                            ? ReadExternalTileset(Beside(folder, source), tileset, problem)
                            : TilesetFromJson(object, folder, tileset, problem);
      if (!read) return false;
      map.Tilesets.push_back(std::move(tileset));
    }
  }
  return LayersFromJson(*root, map, problem);
}

}  // namespace

// The messages mostly start with "it" or "its", as the caller prints the input's name before them.
// Errors in reading a file carry its path, since that may be a tileset's.
bool ReadTiledMap(const std::string& path, TiledMap& map, std::string& problem) {
  std::string text;
  if (!ReadText(path, text, problem)) return false;
  const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  const std::string folder = FolderOf(path);
  if (first != std::string::npos && text[first] == '<') return MapFromXml(text, folder, map, problem);
  if (first != std::string::npos && text[first] == '{') return MapFromJson(text, folder, map, problem);
  // An empty file ends up here too, as it has no first character to go by.
  problem = "it is neither a TMX (XML) nor a TMJ (JSON) map";
  return false;
}
