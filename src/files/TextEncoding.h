#pragma once

// Text that a spreadsheet saved as UTF-16 or UTF-32 ("Unicode text"), made the UTF-8 that every
// reader of the program takes.

#include <string>
#include <string_view>

namespace tresvane {

struct Utf8Text {
  bool ok = false;
  std::string text;     // when ok: UTF-8, without a byte-order mark when one was converted
  std::string message;  // when not: where and why, "line 4: not UTF-16 text"
};

// The bytes as UTF-8: UTF-16 and UTF-32 (little- or big-endian) after their byte-order mark are
// converted, anything else is given back as it is. Text that starts with a zero byte and no mark
// is refused ("UTF-16 or UTF-32 text without a byte-order mark"), as is a broken character.
Utf8Text AsUtf8(std::string_view bytes);

}  // namespace tresvane
