#pragma once

// The pieces that the problem file and the configuration file are read from (their lines are
// split by model/TextFiles.h): fields separated by commas, and numbers with the point as decimal
// separator. Pure functions of the text, safe on any input.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tresvane {

// The comma-separated fields of one line, as a spreadsheet writes them: a comma inside double
// quotes belongs to its field; blanks and tabs around a field and the quotes around it are
// removed. A line always has at least one field (the empty line has one empty field).
std::vector<std::string> SplitFields(std::string_view line);

// A whole field read as a number: the empty field reads 0; otherwise an optional sign, digits with
// at most one point, and an optional exponent (E or D). Nothing else may stand in the field.
// A value beyond the range of a double reads as the largest double of its sign, one too small
// for a double as 0. Returns nothing when the field is not a number.
std::optional<double> ReadFieldNumber(std::string_view field);

// A number read from a file, brought into the range of the type it is stored in. Out-of-range
// values are clamped to the type's limits, so that no conversion is undefined.
float ClampToFloat(double x);
std::int32_t RoundToInt32(double x);  // halves go to the even whole number

}  // namespace tresvane
