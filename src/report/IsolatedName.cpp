/*
 * Copies a name byte by byte between an opening and a closing directional mark, dropping the
 * isolate controls it already holds.
 */
#include "report/IsolatedName.h"

namespace tresvane {

namespace {

constexpr std::string_view FirstStrongIsolate = "\u2068";
constexpr std::string_view PopDirectionalIsolate = "\u2069";

// U+2066 to U+2069 in UTF-8: E2 81 A6 to E2 81 A9.
bool IsolateControlAt(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && text[i] == '\xE2' && text[i + 1] == '\x81' &&
         text[i + 2] >= '\xA6' && text[i + 2] <= '\xA9';
}

}  // namespace

std::string IsolatedName(std::string_view name) {
  if (name.empty()) return {};
  std::string run(FirstStrongIsolate);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsolateControlAt(name, i)) {
      // Together with the loop's own step this passes all three bytes of the control.
      i += 2;
      continue;
    }
    run += name[i];
  }
  return run += PopDirectionalIsolate;
}

}  // namespace tresvane
