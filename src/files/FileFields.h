#pragma once

// The pieces that the problem file and the configuration file are read from (their lines are
// split by model/TextFiles.h, their numbers read by ReadDecimal of model/Conversions.h in its
// strict mode): fields separated by commas. Pure functions of the text, safe on any input.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tresvane {

// The comma-separated fields of one line, as a spreadsheet writes them: a comma inside double
// quotes belongs to its field; blanks and tabs around a field and the quotes around it are
// removed. A line always has at least one field (the empty line has one empty field). A sheet of
// a comma-decimal spreadsheet gives ';' as the separator.
std::vector<std::string> SplitFields(std::string_view line, char separator = ',');

// A whole number read from a file, brought into the range of a 32-bit quantity: out-of-range
// values are clamped to its limits, so that no conversion is undefined (NaN reads 0); halves go
// to the even whole number. Lengths and prices narrow by ToFloat (model/Conversions.h).
std::int32_t RoundToInt32(double x);

}  // namespace tresvane
