/*
 * Turns text that opens with a UTF-16 or UTF-32 mark into UTF-8 and passes other bytes through,
 * unless a zero among the first two points to unmarked wide text. AsUtf8 strips the mark it
 * recognises and hands the rest to Converted, which reports failure as a message naming the line.
 */
#include "files/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace tresvane {

namespace {

struct Encoding {
  // The UTF-32 marks hold zero bytes, so they need an explicit length: without it FF FE 00 00
  // would end at its first zero and equal the UTF-16LE mark.
  std::string_view mark;
  const char* name;
};

// The longer marks first: UTF-32 LE starts as UTF-16 LE does.
constexpr Encoding WideEncodings[] = {
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
};

std::string LineOfEnd(const std::string& text) {
  return "line " + std::to_string(1 + std::count(text.begin(), text.end(), '\n'));
}

Utf8Text Converted(std::string_view bytes, const char* encoding) {
  Utf8Text out;
  const iconv_t cd = iconv_open("UTF-8", encoding);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.message = "line 1: " + std::string(encoding) + " text cannot be read here";
    return out;
  }
  const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
  // Two bytes of UTF-16 give at most three of UTF-8; four of UTF-32 at most four.
  std::string text(bytes.size() / 2 * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; it does not write there
  std::size_t in_left = bytes.size();
  char* to = text.data();
  std::size_t to_left = text.size();
  const std::size_t done = iconv(cd, &in, &in_left, &to, &to_left);
  // Drops the unused padding; after a failure the text left ends before the broken character, so
  // its line feeds give the line.
  text.resize(text.size() - to_left);
  if (done == static_cast<std::size_t>(-1) || in_left != 0) {
    // "UTF-16LE" becomes "UTF-16".
    const std::string name = std::string(encoding).substr(0, 6);
    out.message = LineOfEnd(text) + ": not " + name + " text (a broken or cut character)";
    return out;
  }
  out.ok = true;
  out.text = std::move(text);
  return out;
}

}  // namespace

Utf8Text AsUtf8(std::string_view bytes) {
  for (const Encoding& encoding : WideEncodings) {
    if (bytes.starts_with(encoding.mark)) {
      return Converted(bytes.substr(encoding.mark.size()), encoding.name);
    }
  }
  // An unmarked "A" is 41 00 or 00 41 in UTF-16.
  if (!bytes.empty() && (bytes[0] == '\0' || (bytes.size() > 1 && bytes[1] == '\0'))) {
    return {false, "", "line 1: UTF-16 or UTF-32 text without a byte-order mark: save it as UTF-8"};
  }
  // Not checked as UTF-8; a UTF-8 mark stays in.
  return {true, std::string(bytes), ""};
}

}  // namespace tresvane
