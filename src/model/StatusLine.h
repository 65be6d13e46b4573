#pragma once

#include <string_view>

#include "model/Ports.h"

namespace tresvane {

// A problem the user must know of (a file that could not be read or written, a solve that could
// not finish) shows in the status line as an entry error does: red text on white, at once.
inline void ShowProblemMessage(std::string_view message) {
  Window().SetBackColour(txtLong, White);
  Window().SetTextColour(txtLong, Red);
  Window().SetText(txtLong, message);
  Window().Repaint(txtLong);
}

}  // namespace tresvane
