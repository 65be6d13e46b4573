/*
 * Turns doubles and text into whole hundredths and back into text. Reading is strict and reports a
 * fault for what is not an amount, while the nearest conversion accepts any double by rounding and
 * clamping. Text is first read as a double and then passes the same checks as a number.
 */
#include "model/Units.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tresvane {

namespace {

// The hundredths of the shortest decimal that reads back as x, when it has at most two decimals:
// exact at every magnitude up to MostHundredths, where x times 100 is not.
std::optional<std::int64_t> DecimalHundredths(double x) {
  std::array<char, 64> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed);
  // A value whose plain decimal form overflows the buffer counts as having too many decimals.
  if (error != std::errc()) return std::nullopt;
  std::string digits(text.data(), end);
  const std::size_t point = digits.find('.');
  std::size_t decimals = 0;
  if (point != std::string::npos) {
    decimals = digits.size() - point - 1;
    digits.erase(point, 1);
  }
  if (decimals > 2) return std::nullopt;
  // Padding to two decimals makes the digits a count of hundredths: 12.5 becomes 125, then 1250.
  digits.append(2 - decimals, '0');
  std::int64_t hundredths = 0;
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), hundredths);
  if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) return std::nullopt;
  return hundredths;
}

// The sign is written separately because the whole part of -5 hundredths is 0 and would lose it.
// 3050 gives 30.5, or 30.50 with all decimals.
std::string WholeDigits(std::int64_t hundredths, bool all_decimals) {
  const bool negative = hundredths < 0;
  const std::int64_t n = negative ? -hundredths : hundredths;
  std::string text = (negative ? "-" : "") + std::to_string(n / 100);
  const std::int64_t cents = n % 100;
  if (!all_decimals && cents == 0) return text;
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  if (all_decimals || cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  return text;
}

}  // namespace

AmountReading ReadHundredths(double x) {
  const double scaled = x * 100;
  // Checked first, so that the cast to an integer below stays in range; the extra half leaves room
  // for the rounding of the product at the limit.
  if (!std::isfinite(scaled) || std::abs(scaled) > static_cast<double>(MostHundredths) + 0.5) {
    return {AmountFault::Range, 0};
  }
  const double whole = std::round(scaled);
  // 0.1 + 0.2 scales to just above 30 and is taken as 30; 12.345 scales to about 1234.5 and goes
  // on to the text test.
  if (std::abs(scaled - whole) <= HundredthsSlack) {
    return {AmountFault::None, static_cast<std::int64_t>(whole)};
  }
  // Beyond ten million the slack is below the rounding of a double: its decimal text tells.
  if (const auto exact = DecimalHundredths(x)) return {AmountFault::None, *exact};
  return {AmountFault::Decimals, 0};
}

AmountReading ReadHundredths(std::string_view text) {
  const std::optional<double> x = ReadDecimal(text, DecimalMode::Strict);
  if (!x) return {AmountFault::NotANumber, 0};
  return ReadHundredths(*x);
}

const char* AmountFaultText(AmountFault fault) {
  switch (fault) {
    case AmountFault::NotANumber:
      return "is not a number";
    case AmountFault::Decimals:
      return "has more than two decimals";
    case AmountFault::Range:
      return "is out of range";
    case AmountFault::None:
      break;
  }
  return "";
}

std::int64_t NearestHundredths(double x) {
  // NaN fails both comparisons below and would reach the rounding, whose result is then
  // unspecified. Infinities are caught by the clamps.
  if (std::isnan(x)) return 0;
  const double scaled = x * 100;
  if (scaled >= static_cast<double>(MostHundredths)) return MostHundredths;
  if (scaled <= -static_cast<double>(MostHundredths)) return -MostHundredths;
  return std::llround(scaled);
}

std::string ShortText(std::int64_t hundredths) { return WholeDigits(hundredths, false); }

std::string MoneyText(Money x) { return WholeDigits(x.hundredths(), true); }

}  // namespace tresvane
