#pragma once

// A JSON document read for a file format of this program: in time and memory that grow with the
// text, nothing nested deeper than the format can be, no list longer than it can hold, no key
// given twice in one object, and a short message with the place for whatever is refused.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tresvane {

struct JsonReading {
  bool ok = false;
  // When not ok, what is wrong and where, in a few words: "line 2, column 16: syntax error while
  // parsing object key - unexpected ','; expected string literal", "line 1, column 40: number
  // 1e309 is out of range", "parts[1]: key 'length' given twice", "name[0][0][0]: nested deeper
  // than a job file can be". Places in the document are named as the readers name them: keys
  // joined by '.', list indices from 0 in brackets.
  std::string message;
  nlohmann::ordered_json document;
  explicit operator bool() const { return ok; }
};

// What a format's documents hold at most: containers within containers (the document itself is
// the first) and items in one list. A list is refused at its first item too many, so that a huge
// file is not built into memory only to be refused afterwards.
struct JsonBounds {
  int depth = 1;
  std::size_t items = 0;
  std::string_view format_name;  // "a job file": ends the message of what is beyond the bounds
};

// Reads the text as one JSON document within the bounds. UTF-16 and UTF-32 text is refused as
// such. Never throws.
JsonReading ReadJsonDocument(std::string_view text, const JsonBounds& bounds);

}  // namespace tresvane
