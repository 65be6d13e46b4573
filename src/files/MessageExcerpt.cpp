/*
 * Cuts quoted text to a short prefix, then masks its control bytes.
 */
#include "files/MessageExcerpt.h"

#include "model/Utf8Text.h"

namespace tresvane {

namespace {

constexpr std::size_t MaxExcerptBytes = 32;

}  // namespace

std::string Excerpt(std::string_view text) {
  std::string shown(Utf8Prefix(text, MaxExcerptBytes));
  const bool cut = shown.size() < text.size();
  for (char& c : shown) {
    // Without the cast, bytes of multi-byte characters could be negative and turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return cut ? shown + "…" : shown;
}

}  // namespace tresvane
