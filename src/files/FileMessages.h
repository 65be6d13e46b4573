#pragma once

#include <string_view>

#include "model/Ports.h"

namespace tresvane {

// A file that could not be read or written is reported in the status line as an entry error is:
// red text on white.
inline void ShowFileMessage(std::string_view message) {
  Window().SetBackColour(txtLong, White);
  Window().SetTextColour(txtLong, Red);
  Window().SetText(txtLong, message);
}

}  // namespace tresvane
