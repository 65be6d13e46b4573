#include "files/ProblemFileFormat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "files/FileFields.h"
#include "model/Conversions.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

constexpr std::string_view Separator = " , ";

struct NumberPair {
  double first = 0;
  double second = 0;
};

// The first two fields of a line as numbers; more fields may follow only when they are empty.
std::optional<NumberPair> ReadPair(std::string_view line) {
  const std::vector<std::string> fields = SplitFields(line);
  for (std::size_t i = 2; i < fields.size(); ++i) {
    if (!fields[i].empty()) return std::nullopt;
  }
  const std::optional<double> first = ReadDecimal(fields[0], DecimalMode::Strict);
  const std::optional<double> second =
      ReadDecimal(fields.size() > 1 ? fields[1] : "", DecimalMode::Strict);
  if (!first || !second) return std::nullopt;
  return NumberPair{*first, *second};
}

ProblemFileReading Refused(std::string reason) {
  ProblemFileReading reading;
  reading.reason = std::move(reason);
  return reading;
}

std::string NotTwoNumbers(std::size_t line_index) {
  return "line " + std::to_string(line_index + 1) + " is not two numbers";
}

// Numbers that could not have come from a double or float field are written as the nearest value
// that reads back, so that every saved file loads again.
double Finite(double x) {
  if (std::isnan(x)) return 0;
  return std::clamp(x, -DBL_MAX, DBL_MAX);
}

}  // namespace

ProblemFileReading ParseProblemFile(std::string_view text) {
  if (IsBlankText(text)) return Refused("it is empty");
  const std::vector<std::string_view> lines = SplitLines(text);
  ProblemFileReading reading;
  std::size_t next = 0;

  for (int k = 1; k <= MaxStandardLengths; ++k) {
    if (next == lines.size()) return Refused("it ends before the cutting lengths");
    const std::optional<NumberPair> pair = ReadPair(lines[next]);
    if (!pair) return Refused(NotTwoNumbers(next));
    ++next;
    FileStandardRow& row = reading.content.StandardLengths(k);
    row = {ToFloat(pair->first), ToFloat(pair->second)};
    // The separator reads as a row of zeros, and so does any row without a length.
    if (!(row.Length > 0)) break;
  }

  for (int i = 1; i <= MaxCuttingLengths && next < lines.size(); ++i, ++next) {
    const std::optional<NumberPair> pair = ReadPair(lines[next]);
    if (!pair) return Refused(NotTwoNumbers(next));
    reading.content.CuttingLengths(i) = {ToFloat(pair->first), RoundToInt32(pair->second)};
  }

  reading.ok = true;
  return reading;
}

std::vector<std::string> FormatProblemFile(const ProblemToSave& problem) {
  std::vector<std::string> lines;
  for (const FileStandardRow& row : problem.StandardLengths) {
    if (!(row.Length > 0)) continue;
    lines.push_back(NumberToFileText(ToFloat(row.Length)) + "," +
                    NumberToFileText(ToFloat(row.Price)));
  }
  if (lines.size() < static_cast<std::size_t>(MaxStandardLengths)) {
    lines.emplace_back(Separator);
  }
  for (const CuttingRowToSave& row : problem.CuttingLengths) {
    if (!(row.Length > 0)) continue;
    lines.push_back(NumberToFileText(ToFloat(row.Length)) + "," +
                    NumberToFileText(Finite(row.Quantity)));
  }
  return lines;
}

}  // namespace tresvane
