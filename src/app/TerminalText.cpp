/*
 * Walks the text once, copying what is plain to show and replacing the rest with visible escapes.
 * ASCII is settled byte by byte; longer sequences are first measured by their lead byte, then
 * checked whole.
 */
#include "app/TerminalText.h"

#include "model/Utf8Text.h"

namespace tresvane {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& text, std::string_view prefix, unsigned value) {
  text += prefix;
  text += Hex[(value >> 4) & 0xF];
  text += Hex[value & 0xF];
}

// The bytes a sequence with this lead byte takes, or 0 for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
  // C0 and C1 could only begin overlong forms, and F5 upward would pass U+10FFFF, so they lead
  // nothing.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        AppendEscaped(shown, "\\x", byte);
      } else {
        shown += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(byte);
    const std::string_view sequence = text.substr(i, length);
    // Only the lead byte is escaped and the walk moves on by one, so E2 followed by "A" shows as
    // \xE2A with the letter kept.
    if (length == 0 || sequence.size() < length || !IsUtf8Text(sequence)) {
      AppendEscaped(shown, "\\x", byte);
      ++i;
      continue;
    }
    const auto second = static_cast<unsigned char>(sequence[1]);
    if (byte == 0xC2 && second < 0xA0) {
      AppendEscaped(shown, "\\u00", second);  // U+0080 to U+009F
    } else {
      shown += sequence;
    }
    i += length;
  }
  return shown;
}

}  // namespace tresvane
