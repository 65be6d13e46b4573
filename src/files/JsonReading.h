#pragma once

// A JSON document read for a file format of this program: in time and memory that grow with the
// text, nothing nested deeper than the format can be, no key given twice in one object, and a
// short message with the place for whatever is refused.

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

// Reads the text as one JSON document whose values are at most `max_depth` containers deep (the
// document itself is the first); `format_name` ("a job file") ends the message of one deeper.
// UTF-16 and UTF-32 text is refused as such. Never throws.
JsonReading ReadJsonDocument(std::string_view text, int max_depth, std::string_view format_name);

}  // namespace tresvane
