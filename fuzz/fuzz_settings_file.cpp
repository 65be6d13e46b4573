// ParseSettingsFile on any text: it reads at most three fields, and what it reads in full writes
// back as a line that reads the same.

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
  Require(reading.fields_read >= 0 && reading.fields_read <= 3, "at most three fields are read");
  if (reading.fields_read < 3) return 0;

  const std::string line =
      FormatSettingsLine(reading.WasteSummaryOn, reading.ReferenceOn, reading.PageWidth);
  Require(ParseSettingsFile(line) == reading, "a written settings line reads the same");
  Require(ParseSettingsFile(line + "\r\n") == reading, "the line end changes nothing");
  return 0;
}
