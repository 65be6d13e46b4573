#pragma once

// Lengths and money of a job as whole hundredths, and the one place that converts them from and to
// the numbers of files, text and the window's floats. Every length, price, trim and saw cut of a
// job has two decimals, so that sums, products by a count and comparisons in hundredths are exact
// where doubles would drift by their last bit.

#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "model/Conversions.h"
#include "model/Tolerances.h"

namespace tresvane {

// Hundredths as a double, for drawing and for the figures written as numbers: the double nearest
// the decimal, as reading "30.89" gives. Also for a plan's value and bound, which are money or
// length as the job's method says.
constexpr double InUnits(std::int64_t hundredths) {
  return static_cast<double>(hundredths) / 100.0;
}

// Whole hundredths of one unit (Length or Money below), so that a price never adds to a length.
template <typename Unit>
class Amount {
 public:
  constexpr Amount() = default;
  // A value written in the program, such as 30.89 or 6000, checked as it is built: a literal
  // with more than two decimals does not compile. A double worked out at run time takes
  // AmountOfNumber (a file's number) or NearestLength and NearestMoney (the window's) instead.
  consteval Amount(double literal)  // NOLINT(google-explicit-constructor): reads as a number
      : hundredths_(LiteralHundredths(literal)) {}

  static constexpr Amount FromHundredths(std::int64_t hundredths) {
    Amount amount;
    amount.hundredths_ = hundredths;
    return amount;
  }
  constexpr std::int64_t hundredths() const { return hundredths_; }
  constexpr double ToDouble() const { return InUnits(hundredths_); }

  constexpr Amount operator-() const { return FromHundredths(-hundredths_); }
  constexpr Amount& operator+=(Amount other) {
    hundredths_ += other.hundredths_;
    return *this;
  }
  constexpr Amount& operator-=(Amount other) {
    hundredths_ -= other.hundredths_;
    return *this;
  }
  friend constexpr Amount operator+(Amount a, Amount b) { return a += b; }
  friend constexpr Amount operator-(Amount a, Amount b) { return a -= b; }
  // So many bars or pieces of it.
  friend constexpr Amount operator*(Amount a, std::int64_t count) {
    return FromHundredths(a.hundredths_ * count);
  }
  friend constexpr Amount operator*(std::int64_t count, Amount a) { return a * count; }
  friend constexpr auto operator<=>(Amount, Amount) = default;
  friend constexpr bool operator==(Amount, Amount) = default;

 private:
  static consteval std::int64_t LiteralHundredths(double x) {
    const double scaled = x * 100;
    const auto whole = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    const double off = scaled - static_cast<double>(whole);
    if (off > HundredthsSlack || off < -HundredthsSlack)
      throw "a literal amount has more than two decimals";
    return whole;
  }

  std::int64_t hundredths_ = 0;
};

struct LengthUnit {};
struct MoneyUnit {};
using Length = Amount<LengthUnit>;
using Money = Amount<MoneyUnit>;

// The largest magnitude an amount read from a file may have: 13 whole digits and two decimals,
// which a double holds exactly and the text of a figure shows without an exponent. A job allows
// far less (model/JobChecks.h); what lies between is read, so that the check can name it.
inline constexpr std::int64_t MostHundredths = 999'999'999'999'999;

// How a number of a file fails to be an amount.
enum class AmountFault : std::uint8_t { None, NotANumber, Decimals, Range };

// The amount of a number read from a file (a JSON number, a field of a sheet, a typed cell): its
// two decimals exactly, up to the rounding of its double (0.1 + 0.2 reads as 0.3); a fault when
// it has more decimals (12.345, 0.005), is beyond MostHundredths or is not finite.
struct AmountReading {
  AmountFault fault = AmountFault::None;
  std::int64_t hundredths = 0;
};
AmountReading ReadHundredths(double x);
// The same of a field's text, read by the strict rule of ReadDecimal (a point whatever the locale,
// the whole field one number, the empty field 0): "12.5" gives 1250, "1,5" is no number.
AmountReading ReadHundredths(std::string_view text);
template <typename Unit>
std::optional<Amount<Unit>> AmountOfNumber(double x) {
  const AmountReading read = ReadHundredths(x);
  if (read.fault != AmountFault::None) return std::nullopt;
  return Amount<Unit>::FromHundredths(read.hundredths);
}

// "is not a number", "has more than two decimals" or "is out of range": the end of a reader's
// message on a fault.
const char* AmountFaultText(AmountFault fault);

// The nearest amount of any double, halves away from zero on the double times 100, beyond the
// range clamped to it and NaN as 0: how the window's problem, whose floats may have more
// decimals, becomes a job (2.345 gives 2.35, 1.005, stored just below, gives 1).
std::int64_t NearestHundredths(double x);
template <typename Unit>
Amount<Unit> NearestAmount(double x) {
  return Amount<Unit>::FromHundredths(NearestHundredths(x));
}

inline Length NearestLength(double x) { return NearestAmount<LengthUnit>(x); }
inline Money NearestMoney(double x) { return NearestAmount<MoneyUnit>(x); }

// A float of the window's problem as the decimal it shows (DecimalValue), to the nearest amount.
template <typename Unit>
Amount<Unit> AmountOfFloat(float x) {
  return NearestAmount<Unit>(DecimalValue(x));
}

// The shortest text of the amount: its decimals without trailing zeros and without a point when
// it is whole ("6000", "30.89", "0.3", "-0.05"), as job files, cut lists and labels write lengths.
std::string ShortText(std::int64_t hundredths);
template <typename Unit>
std::string ShortText(Amount<Unit> x) {
  return ShortText(x.hundredths());
}

// Money as it is shown and a sheet writes it: always two decimals ("38.20", "0.00", "-0.05").
std::string MoneyText(Money x);

// An amount as ShortText writes it, so that a failed test shows the value.
template <typename Unit>
std::ostream& operator<<(std::ostream& out, Amount<Unit> x) {
  return out << ShortText(x);
}

// The amount as a JSON number: a whole amount as an integer (6000, not 6000.0), as a person
// writes it, any other as the double of its decimals (30.89; a price of 38.20 is the number
// 38.2). Lets a document take an amount as it takes a number: {"length", row.length}.
template <typename Json, typename Unit>
void to_json(Json& json, Amount<Unit> x) {
  if (x.hundredths() % 100 == 0) {
    json = x.hundredths() / 100;
  } else {
    json = x.ToDouble();
  }
}

}  // namespace tresvane
