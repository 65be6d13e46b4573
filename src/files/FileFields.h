#pragma once

// The pieces that the problem file and the configuration file are read from: lines, fields
// separated by commas, and numbers with the point as decimal separator. Pure functions of the
// text, safe on any input.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tresvane {

// The lines of a text, without their ends: CR LF, a lone LF and a lone CR each end a line. A
// UTF-8 byte-order mark at the start is dropped. The end of the last line does not start another.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when the text holds nothing but blanks, tabs, line ends and a byte-order mark.
bool IsBlankText(std::string_view text);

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

// The first bytes of a file, at most max_bytes + 1 of them, so that a caller can tell a file that
// is larger than it reads. Nothing when it is no regular file or cannot be opened or read.
std::optional<std::string> ReadFileStart(const std::filesystem::path& file, std::size_t max_bytes);

}  // namespace tresvane
