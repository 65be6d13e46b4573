#pragma once

// The text of the configuration file "tv3.cnf": one line of three fields, #TRUE# or #FALSE# for
// the waste summary, the same for the reference note, and the page width as a whole number,
// for instance "#TRUE#,#FALSE#,100"; a saw cut other than 0 follows as a fourth field in the
// number form of the problem files ("#TRUE#,#FALSE#,66,.3"). Read and written without touching
// the state or the disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tresvane {

inline constexpr double MaxSawCut = 999.99;

struct SettingsReading {
  int fields_read = 0;  // 0 to 4: the leading fields that were read; the others are not valid
  bool WasteSummaryOn = false;
  bool ReferenceOn = false;
  std::int16_t PageWidth = 0;
  float SawCut = 0;  // 0 unless a fourth field was read
  friend bool operator==(const SettingsReading&, const SettingsReading&) = default;
};

// Reads the fields in order (separated by commas or line ends) and stops at the first that is
// missing or not of its kind: a flag other than #TRUE# or #FALSE#, a width that is no number or
// does not fit a 16-bit integer once rounded (halves to even), a saw cut that ReadSawCut refuses.
// The width is not range-checked.
SettingsReading ParseSettingsFile(std::string_view text);

// Three fields, and the saw cut as a fourth only when it is not 0.
std::string FormatSettingsLine(bool waste_summary_on, bool reference_on, std::int16_t page_width,
                               float saw_cut = 0);

// A saw cut as a file or a command line writes it: a number and nothing else (blanks around it
// allowed), rounded to two decimals with halves to even as lengths are (0.125 gives 0.12), from 0
// to MaxSawCut. Nothing for any other text, the empty one included. (The Configure panel reads
// what is typed as the entry fields do.)
std::optional<float> ReadSawCut(std::string_view text);

}  // namespace tresvane
