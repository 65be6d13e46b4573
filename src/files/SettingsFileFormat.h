#pragma once

// The text of the configuration file "tv3.cnf": one line of three fields, #TRUE# or #FALSE# for
// the waste summary, the same for the reference note, and the page width as a whole number,
// for instance "#TRUE#,#FALSE#,100". Read and written without touching the state or the disk.

#include <cstdint>
#include <string>
#include <string_view>

namespace tresvane {

struct SettingsReading {
  int fields_read = 0;  // 0 to 3: the leading fields that were read; the others are not valid
  bool WasteSummaryOn = false;
  bool ReferenceOn = false;
  std::int16_t PageWidth = 0;
  friend bool operator==(const SettingsReading&, const SettingsReading&) = default;
};

// Reads the fields in order (separated by commas or line ends) and stops at the first that is
// missing or not of its kind: a flag other than #TRUE# or #FALSE#, a width that is no number or
// does not fit a 16-bit integer once rounded (halves to even). The width is not range-checked.
SettingsReading ParseSettingsFile(std::string_view text);

std::string FormatSettingsLine(bool waste_summary_on, bool reference_on, std::int16_t page_width);

}  // namespace tresvane
