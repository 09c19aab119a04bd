// A small XML reader for the map files of other tile map editors (TMX, TSX):
// elements, attributes and their text, entities and character references,
// CDATA; comments, processing instructions and the document type skipped.
// No namespaces, no DTD.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<XmlElement> Children;
  std::string Text;  // the character data right inside it, run together

  // The attribute's value, or null when it has none of that name.
  const std::string* Attribute(std::string_view name) const;
  // The first child element of that name, or null.
  const XmlElement* Child(std::string_view name) const;
};

// The document's root element, or nothing with why (problem).
std::optional<XmlElement> ParseXml(std::string_view text, std::string& problem);
