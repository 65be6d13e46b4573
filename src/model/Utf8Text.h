#pragma once

// Checking and cutting text that is meant to be UTF-8: names of jobs and rows, messages' excerpts,
// suggested file names and labels' codes.

#include <cstddef>
#include <string_view>

namespace tresvane {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool IsUtf8Text(std::string_view text);

// The longest start of the text of at most `most_bytes` bytes that does not end inside a UTF-8
// character, so that cutting a name never leaves half a letter.
std::string_view Utf8Prefix(std::string_view text, std::size_t most_bytes);

}  // namespace tresvane
