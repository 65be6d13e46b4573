#include "files/MessageExcerpt.h"

namespace tresvane {

namespace {

constexpr std::size_t MaxExcerptBytes = 32;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string Excerpt(std::string_view text) {
  std::size_t end = text.size();
  if (end > MaxExcerptBytes) {
    end = MaxExcerptBytes;
    while (end > 0 && IsContinuationByte(text[end])) --end;
  }
  std::string shown(text.substr(0, end));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return end < text.size() ? shown + "…" : shown;
}

}  // namespace tresvane
