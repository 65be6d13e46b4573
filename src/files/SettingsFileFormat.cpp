/*
 * Turns the settings text into values and back, keeping no state between calls. Parsing flattens
 * the text into one list of fields, then reads two flags, a width and a saw cut in that order,
 * returning what it has at the first field that fails. The count in the result therefore tells a
 * caller which values to use. Formatting writes the same order and leaves out a zero saw cut, so
 * such a line reads back as three fields.
 */
#include "files/SettingsFileFormat.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "files/FileFields.h"
#include "model/Conversions.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

constexpr std::string_view TrueText = "#TRUE#";
constexpr std::string_view FalseText = "#FALSE#";

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<bool> ReadFlag(std::string_view field) {
  if (SameLetters(field, TrueText)) return true;
  if (SameLetters(field, FalseText)) return false;
  return std::nullopt;
}

std::optional<std::int16_t> ReadWidth(std::string_view field) {
  // Strict ReadDecimal gives 0 for an empty text, so without this test a missing width would count
  // as a width of 0.
  if (field.empty()) return std::nullopt;
  const std::optional<double> value = ReadDecimal(field, DecimalMode::Strict);
  if (!value) return std::nullopt;
  const double whole = std::nearbyint(*value);
  // Compared while still a double, because casting a value outside the 16-bit range is undefined.
  // A text like 1e999 arrives as infinity and is refused here too.
  if (whole < std::numeric_limits<std::int16_t>::min() ||
      whole > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(whole);
}

// The fields of the whole text, line after line.
std::vector<std::string> AllFields(std::string_view text) {
  std::vector<std::string> fields;
  for (std::string_view line : SplitLines(text)) {
    for (std::string& field : SplitFields(line)) fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace

SettingsReading ParseSettingsFile(std::string_view text) {
  const std::vector<std::string> fields = AllFields(text);
  SettingsReading reading;
  // Past the last field this gives an empty view, which each reader refuses, so a short file just
  // ends the reading early.
  const auto field = [&fields](std::size_t i) {
    return i < fields.size() ? std::string_view(fields[i]) : std::string_view();
  };

  const std::optional<bool> waste = ReadFlag(field(0));
  if (!waste) return reading;
  reading.WasteSummaryOn = *waste;
  reading.fields_read = 1;

  const std::optional<bool> reference = ReadFlag(field(1));
  if (!reference) return reading;
  reading.ReferenceOn = *reference;
  reading.fields_read = 2;

  const std::optional<std::int16_t> width = ReadWidth(field(2));
  if (!width) return reading;
  reading.PageWidth = *width;
  reading.fields_read = 3;

  const std::optional<float> saw_cut = ReadSawCut(field(3));
  if (!saw_cut) return reading;
  reading.SawCut = *saw_cut;
  reading.fields_read = 4;
  return reading;
}

std::string FormatSettingsLine(bool waste_summary_on, bool reference_on, std::int16_t page_width,
                               float saw_cut) {
  const auto flag = [](bool on) { return std::string(on ? TrueText : FalseText); };
  std::string line =
      flag(waste_summary_on) + "," + flag(reference_on) + "," + NumberToFileText(page_width);
  if (saw_cut != 0) line += "," + NumberToFileText(saw_cut);
  return line;
}

std::optional<float> ReadSawCut(std::string_view text) {
  text = Trimmed(text, " \t");
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = ReadDecimal(text, DecimalMode::Strict);
  if (!value) return std::nullopt;
  const double rounded = RoundHalfEven(*value, 2);
  // The range is judged after rounding: 999.994 becomes 999.99 and is accepted, while -0.004
  // becomes -0, passes, and is returned as plain 0.
  if (!(rounded >= 0 && rounded <= MaxSawCut)) return std::nullopt;
  return rounded == 0 ? 0.0f : ToFloat(rounded);  // no -0
}

}  // namespace tresvane
