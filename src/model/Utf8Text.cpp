/*
 * Both functions work on raw bytes without decoding: one steps from lead byte to lead byte, the
 * other backs up from a limit.
 */
#include "model/Utf8Text.h"

namespace tresvane {

bool IsUtf8Text(std::string_view text) {
  const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = byte(i);
    std::size_t n = 1;
    if (lead >= 0x80) {
      if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
      else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
      else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
      else
        return false;
      // Keeps the reads below in range; a character cut short by the end of the text is refused.
      if (i + n > text.size()) return false;
      for (std::size_t j = 1; j < n; ++j) {
        if ((byte(i + j) & 0xC0) != 0x80) return false;
      }
      // Overlong forms, surrogates and code points beyond U+10FFFF.
      const unsigned char second = byte(i + 1);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
          (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return false;
      }
    }
    i += n;
  }
  return true;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t most_bytes) {
  if (text.size() <= most_bytes) return text;
  // text[end] is the first byte left out, in range since the text is longer; with C3 A9 and a
  // limit of 1 it is A9, so end drops to 0.
  std::size_t end = most_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace tresvane
