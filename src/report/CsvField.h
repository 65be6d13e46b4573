#pragma once

// A text cell of a CSV file the program writes for a spreadsheet: quoted, its quotes doubled,
// where it holds a comma, a quote or a line end. A text that a spreadsheet would run as a formula
// (one starting with "=", "+", "-", "@", a tab or a carriage return) is quoted and starts with a
// single quote, which keeps it text. Numbers are written as they are, never through here.

#include <string>

namespace tresvane {

std::string CsvTextField(const std::string& text);

}  // namespace tresvane
