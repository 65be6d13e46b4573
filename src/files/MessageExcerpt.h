#pragma once

// What a message quotes of the text it refuses: a few characters, never the whole field, key or
// number, which may be megabytes long or hold bytes that a terminal takes for commands.

#include <string>
#include <string_view>

namespace tresvane {

// The text as a message quotes it: its first 32 bytes, cut between characters and ended with "…"
// when longer; control characters (tabs, line ends, ESC) each shown as '?'.
std::string Excerpt(std::string_view text);

}  // namespace tresvane
