#pragma once

// What the command-line solver prints is shown as text by the terminal, never acted on: a name
// in a job can hold anything, an escape sequence or a carriage return included.

#include <string>
#include <string_view>

namespace tresvane {

// The text with the controls a terminal acts on escaped: C0 controls (ESC, CR, LF, tab…) and DEL
// as \xNN, C1 controls (U+0080 to U+009F) as \u00NN, and each byte that is no part of well-formed
// UTF-8 as \xNN. Everything else, every script included, stays as it is.
std::string TerminalText(std::string_view text);

}  // namespace tresvane
