// ReadNumber on any text, and the conversions that entry validation and the report apply to what
// it reads: none may crash, and each must give back a value that reads as what it stands for.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/Conversions.h"

namespace tresvane::fuzz {
namespace {

void CheckTextForms(double x) {
  // Beyond 10^300 the last digit rounded up may carry the text past the largest double.
  if (!(std::fabs(x) <= 1e300)) return;
  // The 15 digits of a double text give the value back to its 15th digit.
  const double back = ReadNumber(NumberToText(x));
  Require(std::fabs(back - x) <= std::fabs(x) * 1e-14, "NumberToText(double) reads back");
  Require(ReadNumber(NumberToSpacedText(x)) == back, "spaced text reads as the plain text");
  Require(ReadNumber(NumberToFileText(x)) == back, "file text reads as the plain text");

  const auto f = static_cast<float>(x);
  if (std::isfinite(f)) {
    const double float_back = ReadNumber(NumberToText(f));
    Require(std::fabs(float_back - f) <= std::fabs(f) * 1e-6, "NumberToText(float) reads back");
  }
}

void CheckRounding(double x) {
  const double even = RoundHalfEven(x, 2);
  const double away = RoundTo2ByFormat(x);
  if (!std::isfinite(x)) {
    Require(std::isnan(x) ? std::isnan(away) : away == x, "infinities stay as they are");
    return;
  }
  // Up to 10^13 a double still has the hundredths to round to. The pattern rounds the text of
  // 15 significant digits, which may move a value by half its 15th digit first.
  if (std::fabs(x) < 1e13) {
    const double slack = 0.005 + std::fabs(x) * 1e-14;
    Require(std::fabs(even - x) <= slack, "RoundHalfEven stays within half a hundredth");
    Require(std::fabs(away - x) <= slack, "RoundTo2ByFormat stays within half a hundredth");
  }
  for (const char* pattern : {"######0.00", "#####.00", "#####", "#0.00"}) {
    const std::string text = FormatByPattern(x, pattern);
    Require(text.find_first_not_of("-.0123456789") == std::string::npos,
            std::string("FormatByPattern gives only digits for ") + pattern);
  }
  Require(RightAlign(NumberToSpacedText(x), 12, 10).size() <= 12, "RightAlign keeps its width");
}

}  // namespace
}  // namespace tresvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double x = ReadNumber(text);
  fuzz::Require(!std::isnan(x), "ReadNumber never gives NaN");
  fuzz::CheckTextForms(x);
  fuzz::CheckRounding(x);
  return 0;
}
