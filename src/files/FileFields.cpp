#include "files/FileFields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/Conversions.h"

namespace tresvane {

namespace {

// Blanks and tabs around a field do not count.
std::string_view TrimmedField(std::string_view text) { return Trimmed(text, " \t"); }

// A field as it stood between its commas: trimmed, and taken out of its double quotes, where a
// doubled quote stands for one.
std::string CleanField(std::string_view raw) {
  std::string_view field = TrimmedField(raw);
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
  field = field.substr(1, field.size() - 2);
  std::string unquoted;
  for (std::size_t i = 0; i < field.size(); ++i) {
    unquoted += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return std::string(TrimmedField(unquoted));
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    if (line[pos] == '"') quoted = !quoted;
    if (line[pos] == separator && !quoted) {
      fields.push_back(CleanField(line.substr(start, pos - start)));
      start = pos + 1;
    }
  }
  fields.push_back(CleanField(line.substr(start)));
  return fields;
}

std::int32_t RoundToInt32(double x) {
  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  if (std::isnan(x)) return 0;
  if (x >= Max) return Max;
  if (x <= Min) return Min;
  return static_cast<std::int32_t>(std::nearbyint(x));
}

}  // namespace tresvane
