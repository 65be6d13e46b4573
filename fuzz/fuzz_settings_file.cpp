// ParseSettingsFile on any text: it reads at most four fields, and what it reads in full writes
// back as a line that reads the same (a saw cut of 0 is not written, and reads back as none).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/SettingsFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SettingsReading reading = ParseSettingsFile(text);
  Require(reading.fields_read >= 0 && reading.fields_read <= 4, "at most four fields are read");
  Require(reading.SawCut >= 0 && reading.SawCut <= MaxSawCut, "a saw cut in range or none");
  if (reading.fields_read < 3) return 0;

  const std::string line = FormatSettingsLine(reading.WasteSummaryOn, reading.ReferenceOn,
                                              reading.PageWidth, reading.SawCut);
  SettingsReading expected = reading;
  expected.fields_read = reading.SawCut != 0 ? 4 : 3;
  Require(ParseSettingsFile(line) == expected, "a written settings line reads the same");
  Require(ParseSettingsFile(line + "\r\n") == expected, "the line end changes nothing");
  return 0;
}
