// A small JSON reader for the map files of other tile map editors (TMJ,
// TSJ): the whole of JSON, numbers as doubles, strings in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind Type = Kind::Null;
  bool Bool = false;
  double Number = 0;
  std::string String;
  std::vector<JsonValue> Items;  // an array's
  // An object's members in order: their names, and their values at the same
  // places.
  std::vector<std::string> MemberNames;
  std::vector<JsonValue> MemberValues;

  // The member of that name of an object, or null.
  const JsonValue* Member(std::string_view name) const;
};

// The document's value, or nothing with why (problem).
std::optional<JsonValue> ParseJson(std::string_view text, std::string& problem);
