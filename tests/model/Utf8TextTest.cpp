// Text meant to be UTF-8: checked byte by byte, and cut only between whole characters.

#include <gtest/gtest.h>

#include <string>

#include "model/Utf8Text.h"

namespace tresvane {
namespace {

TEST(Utf8TextTest, Utf8TextIsWellFormed) {
  EXPECT_TRUE(IsUtf8Text("Pfosten \xC3\xBC \xE2\x82\xAC \xF0\x9F\x94\xA9"));
  EXPECT_TRUE(IsUtf8Text(std::string("tab\there\0", 10)));
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"}) {
    EXPECT_FALSE(IsUtf8Text(bad)) << bad;
  }
}

// "ü" takes 2 bytes, "€" 3 and "🔩" 4: a cut inside one falls back to its first byte.
TEST(Utf8TextTest, APrefixEndsAtAWholeCharacter) {
  const struct {
    const char* name;
    const char* text;
    std::size_t most_bytes;
    const char* prefix;
  } cases[] = {
      {"shorter than the cut", "ab", 5, "ab"},
      {"as long as the cut", "ab\xC3\xBC", 4, "ab\xC3\xBC"},
      {"inside two bytes", "ab\xC3\xBC", 3, "ab"},
      {"inside three bytes", "a\xE2\x82\xAC", 3, "a"},
      {"after three bytes", "a\xE2\x82\xAC!", 4, "a\xE2\x82\xAC"},
      {"inside four bytes", "\xF0\x9F\x94\xA9x", 3, ""},
      {"nothing allowed", "abc", 0, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Utf8Prefix(row.text, row.most_bytes), row.prefix);
  }
}

}  // namespace
}  // namespace tresvane
