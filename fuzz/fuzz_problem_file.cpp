// ParseProblemFile on any text. What it accepts must save as a file that loads again, and saving
// that second reading must give the same lines: a problem survives any number of save and load
// rounds once it has been loaded. The file writes a float with seven significant digits, which
// name one float only where the floats lie closer together than those digits do: from 0.01 to a
// million, far beyond any length or price a problem can hold, but not near every power of two
// (1E+28 reads back as the float just below, which saves as 9.999999E+27). Beyond that range a
// value may move by its last digit at the next round, so the second saving is held to the first
// only inside it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "files/ProblemFileFormat.h"

namespace tresvane::fuzz {
namespace {

ProblemToSave AsSaved(const ProblemFileContent& content) {
  ProblemToSave problem;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    problem.StandardLengths(k) = content.StandardLengths(k);
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    problem.CuttingLengths(i) = {content.CuttingLengths(i).Length,
                                 static_cast<double>(content.CuttingLengths(i).Quantity)};
  }
  return problem;
}

bool SevenDigitsNameIt(float x) {
  const float size = std::fabs(x);
  return size == 0 || (size >= 0.01f && size < 1e6f);
}

// Every length and price of the problem is where its saved digits read back as the same float.
bool SavedDigitsNameEveryValue(const ProblemFileContent& content) {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const FileStandardRow& row = content.StandardLengths(k);
    if (!SevenDigitsNameIt(row.Length) || !SevenDigitsNameIt(row.Price)) return false;
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    if (!SevenDigitsNameIt(content.CuttingLengths(i).Length)) return false;
  }
  return true;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace
}  // namespace tresvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ProblemFileReading reading = ParseProblemFile(text);
  if (!reading.ok) {
    Require(!reading.reason.empty(), "a refused file has a reason");
    return 0;
  }
  Require(reading.reason.empty(), "an accepted file has no reason");

  const std::vector<std::string> saved = FormatProblemFile(fuzz::AsSaved(reading.content));
  const ProblemFileReading again = ParseProblemFile(fuzz::Joined(saved));
  Require(again.ok, "a saved problem loads again: " + again.reason);
  if (!fuzz::SavedDigitsNameEveryValue(reading.content)) return 0;
  Require(FormatProblemFile(fuzz::AsSaved(again.content)) == saved,
          "a loaded problem saves to the same lines");
  return 0;
}
