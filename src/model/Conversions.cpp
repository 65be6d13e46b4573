#include "model/Conversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "model/Tolerances.h"

namespace tresvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c, char upper) { return c == upper || c == upper - 'A' + 'a'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') kept += c;
  }
  return kept;
}

// The digits after "&H" or "&O", as far as they go. Accumulated in a double, so a long run only
// loses precision, never overflows.
double ReadRadixDigits(std::string_view digits, int radix) {
  double value = 0;
  for (char c : digits) {
    int d = DigitValue(c);
    if (d >= radix) break;
    value = value * radix + d;
  }
  return value;
}

// The parts of the longest leading decimal number of a text.
struct DecimalParts {
  bool negative = false;
  std::string whole;       // digits before the point
  std::string fraction;    // digits after the point
  long long exponent = 0;  // saturated far beyond the range of a double
  std::size_t end = 0;     // where the number ends in the text
};

DecimalParts ScanDecimal(std::string_view s) {
  DecimalParts parts;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) parts.negative = s[i++] == '-';
  while (i < s.size() && IsDigit(s[i])) parts.whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) parts.fraction += s[i++];
  }
  parts.end = i;
  if (parts.whole.empty() && parts.fraction.empty()) return parts;

  // An exponent counts only when at least one digit follows its letter and sign.
  if (i < s.size() && (IsLetter(s[i], 'E') || IsLetter(s[i], 'D'))) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent_negative = s[j++] == '-';
    if (j < s.size() && IsDigit(s[j])) {
      constexpr long long kSaturated = 1000000000;
      long long e = 0;
      while (j < s.size() && IsDigit(s[j])) {
        e = std::min(kSaturated, e * 10 + (s[j++] - '0'));
      }
      parts.exponent = exponent_negative ? -e : e;
      parts.end = j;
    }
  }
  return parts;
}

double DecimalValue(const DecimalParts& parts) {
  std::string text = (parts.whole.empty() ? "0" : parts.whole) + "." +
                     (parts.fraction.empty() ? "0" : parts.fraction) + "e" +
                     std::to_string(parts.exponent);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Out of range either way: the place of the first significant digit tells which.
    std::string digits = parts.whole + parts.fraction;
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    long long place =
        static_cast<long long>(parts.whole.size()) - static_cast<long long>(first) + parts.exponent;
    value = place > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  if (value == 0) return 0.0;  // no negative zero
  return parts.negative ? -value : value;
}

// A finite value as significant digits d1 d2 ... dn (no trailing zeros, at least one digit) and
// the decimal exponent of d1, rounded to `significant` digits, exact halves to even.
struct Digits {
  std::string digits;
  int exponent = 0;
};

template <typename Float>
Digits SignificantDigits(Float magnitude, int significant) {
  std::array<char, 64> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                              std::chars_format::scientific, significant - 1);
  std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  std::size_t e_at = text.find('e');
  Digits d;
  for (char c : text.substr(0, e_at)) {
    if (IsDigit(c)) d.digits += c;
  }
  std::string_view exponent = text.substr(e_at + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// "1.5E+07" form, which ReadNumber reads back.
std::string ExponentForm(const Digits& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  int e = d.exponent;
  text += e < 0 ? "E-" : "E+";
  std::string e_digits = std::to_string(e < 0 ? -e : e);
  if (e_digits.size() < 2) e_digits.insert(0, "0");
  return text + e_digits;
}

// Plain digits with a point where needed; below 1 with or without the zero before the point.
std::string FixedForm(const Digits& d, bool zero_before_point) {
  if (d.exponent < 0) {
    return (zero_before_point ? "0." : ".") +
           std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  std::size_t whole_count = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole_count) {
    return d.digits + std::string(whole_count - d.digits.size(), '0');
  }
  return d.digits.substr(0, whole_count) + "." + d.digits.substr(whole_count);
}

template <typename Float>
std::string FloatText(Float x, int significant, bool zero_before_point) {
  if (std::isnan(x)) return "nan";
  std::string sign = std::signbit(x) && x != 0 ? "-" : "";
  if (std::isinf(x)) return sign + "inf";
  if (x == 0) return "0";
  Digits d = SignificantDigits(std::fabs(x), significant);
  bool exponent_form = d.exponent >= significant || d.exponent < -4;
  return sign + (exponent_form ? ExponentForm(d) : FixedForm(d, zero_before_point));
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

std::string Spaced(std::string digits) {
  if (!digits.empty() && digits.front() == '-') return digits;
  return " " + digits;
}

std::string Unspaced(std::string spaced) {
  if (!spaced.empty() && spaced.front() == ' ') spaced.erase(0, 1);
  return spaced;
}

// A decimal number as a digit string with the place of its point: value = 0.digits... with the
// point after `point` digits (point may exceed the digits; missing places are zeros).
struct PlacedDigits {
  std::string digits;
  long point = 0;
};

// Rounds the magnitude at `decimals` places: up when the first dropped digit is 5 or more (half
// away from zero), or to even when `to_even` and the dropped part is exactly one half.
// Returns the whole digits (without leading zeros, possibly empty) and exactly `decimals` digits.
struct RoundedParts {
  std::string whole;
  std::string fraction;
};

RoundedParts RoundPlaced(PlacedDigits p, int decimals, bool to_even) {
  // Make the digit string cover at least one place before the point and `decimals` after.
  if (p.point < 1) {
    p.digits.insert(0, static_cast<std::size_t>(1 - p.point), '0');
    p.point = 1;
  }
  std::size_t keep = static_cast<std::size_t>(p.point) + static_cast<std::size_t>(decimals);
  if (p.digits.size() < keep) p.digits.append(keep - p.digits.size(), '0');

  std::string kept = p.digits.substr(0, keep);
  std::string dropped = p.digits.substr(keep);
  bool up = false;
  if (!dropped.empty() && dropped[0] >= '5') {
    bool exact_half = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
    up = !(to_even && exact_half && (kept.back() - '0') % 2 == 0);
  }
  if (up) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(0, "1");
      ++p.point;
    } else {
      ++kept[i - 1];
    }
  }
  RoundedParts r;
  r.whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  r.fraction = kept.substr(r.whole.size());
  std::size_t first = r.whole.find_first_not_of('0');
  r.whole = first == std::string::npos ? "" : r.whole.substr(first);
  return r;
}

// The magnitude of a finite double at 15 significant digits.
PlacedDigits FifteenDigits(double magnitude) {
  if (magnitude == 0) return {"0", 1};
  Digits d = SignificantDigits(magnitude, kDoubleDigits);
  return {d.digits, d.exponent + 1};
}

// The exact decimal expansion of a finite double's magnitude (every double has a finite one).
PlacedDigits ExactDigits(double magnitude) {
  // 1074 places cover the smallest subnormal; 309 whole digits the largest double.
  std::string buffer(1500, '\0');
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                              std::chars_format::fixed, 1074);
  std::string text(buffer.data(), result.ptr);
  std::size_t point = text.find('.');
  PlacedDigits p;
  p.digits = text.substr(0, point) + text.substr(point + 1);
  p.point = static_cast<long>(point);
  return p;
}

// What a pattern of '#', '0' and '.' asks for: the decimals after the point and the least count
// of whole digits (the zeros before the point).
struct PatternShape {
  int decimals = 0;
  int min_whole = 0;
};

PatternShape ShapeOf(std::string_view pattern) {
  PatternShape shape;
  std::size_t point = pattern.find('.');
  std::string_view whole = pattern.substr(0, point);
  for (char c : whole) {
    if (c == '0') ++shape.min_whole;
  }
  if (point != std::string_view::npos) {
    shape.decimals = static_cast<int>(pattern.size() - point - 1);
  }
  return shape;
}

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int n) {
  n = ((n % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string FourDigits(int n) {
  std::string text = std::to_string(n < 0 ? -n : n);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return (n < 0 ? "-" : "") + text;
}

bool StartsWithAt(std::string_view s, std::size_t i, std::string_view word) {
  return s.substr(i, word.size()) == word;
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text, DecimalMode mode) {
  if (mode == DecimalMode::Strict) {
    if (text.empty()) return 0.0;
    const DecimalParts parts = ScanDecimal(text);
    if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
    if (parts.end != text.size()) return std::nullopt;
    return DecimalValue(parts);
  }
  std::string s = WithoutBlanks(text);
  if (s.size() >= 2 && s[0] == '&') {
    if (IsLetter(s[1], 'H')) return ReadRadixDigits(std::string_view(s).substr(2), 16);
    if (IsLetter(s[1], 'O')) return ReadRadixDigits(std::string_view(s).substr(2), 8);
  }
  DecimalParts parts = ScanDecimal(s);
  if (parts.whole.empty() && parts.fraction.empty()) return 0.0;
  return DecimalValue(parts);
}

double ReadNumber(std::string_view text) { return *ReadDecimal(text, DecimalMode::Lenient); }

std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string NumberToText(float x) { return FloatText(x, kFloatDigits, true); }
std::string NumberToText(double x) { return FloatText(x, kDoubleDigits, true); }
std::string NumberToText(std::int64_t x) { return std::to_string(x); }

std::string NumberToSpacedText(float x) { return Spaced(FloatText(x, kFloatDigits, false)); }
std::string NumberToSpacedText(double x) { return Spaced(FloatText(x, kDoubleDigits, false)); }
std::string NumberToSpacedText(std::int64_t x) { return Spaced(std::to_string(x)); }

std::string NumberToFileText(float x) { return Unspaced(NumberToSpacedText(x)); }
std::string NumberToFileText(double x) { return Unspaced(NumberToSpacedText(x)); }
std::string NumberToFileText(std::int64_t x) { return Unspaced(NumberToSpacedText(x)); }

std::string FormatByPattern(double x, std::string_view pattern) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  PatternShape shape = ShapeOf(pattern);
  // Rounding the 15-digit decimal text, not the binary value, makes a figure that is exactly a
  // half in decimal (0.145, stored just below) go up, as it does when worked out by hand.
  RoundedParts r = RoundPlaced(FifteenDigits(std::fabs(x)), shape.decimals, false);
  bool rounded_zero = r.whole.empty() && r.fraction.find_first_not_of('0') == std::string::npos;
  std::string whole = r.whole;
  if (static_cast<int>(whole.size()) < shape.min_whole) {
    whole.insert(0, static_cast<std::size_t>(shape.min_whole) - whole.size(), '0');
  }
  std::string text = whole;
  if (shape.decimals > 0) text += "." + r.fraction;
  return (x < 0 && !rounded_zero ? "-" : "") + text;
}

std::string FormatClock(const std::tm& time, std::string_view pattern) {
  bool twelve_hour = pattern.find("AM/PM") != std::string_view::npos;
  bool hour_seen = false;  // "mm" after an hour means the minutes, before it the month
  std::string text;
  for (std::size_t i = 0; i < pattern.size();) {
    if (StartsWithAt(pattern, i, "yyyy")) {
      text += FourDigits(time.tm_year + 1900);
      i += 4;
    } else if (StartsWithAt(pattern, i, "mmm")) {
      text += kMonths[static_cast<std::size_t>(((time.tm_mon % 12) + 12) % 12)];
      i += 3;
    } else if (StartsWithAt(pattern, i, "dd")) {
      text += TwoDigits(time.tm_mday);
      i += 2;
    } else if (StartsWithAt(pattern, i, "hh")) {
      int hour = time.tm_hour;
      if (twelve_hour) hour = hour % 12 == 0 ? 12 : hour % 12;
      text += TwoDigits(hour);
      hour_seen = true;
      i += 2;
    } else if (StartsWithAt(pattern, i, "mm")) {
      text += TwoDigits(hour_seen ? time.tm_min : time.tm_mon + 1);
      i += 2;
    } else if (StartsWithAt(pattern, i, "AM/PM")) {
      text += time.tm_hour < 12 ? "AM" : "PM";
      i += 5;
    } else {
      text += pattern[i++];
    }
  }
  return text;
}

double RoundHalfEven(double x, int decimals) {
  if (!std::isfinite(x) || x == 0) return x;
  if (decimals < 0) decimals = 0;
  if (decimals > 1074) return x;  // every double is already exact at this many places
  RoundedParts r = RoundPlaced(ExactDigits(std::fabs(x)), decimals, true);
  double magnitude = ReadNumber((r.whole.empty() ? "0" : r.whole) + "." + r.fraction);
  return x < 0 ? -magnitude : magnitude;
}

double RoundTo2ByFormat(double x) {
  // Infinity and NaN have no digits to round; they stay what they are.
  if (!std::isfinite(x)) return x;
  // The totals are rounded after every step of every solve, so the common case goes without
  // text: below a million, a value whose hundredths lie clearly off the half rounds the same on
  // its 15-digit text as on its binary value (that text differs from it by under 1e-6 of a
  // hundredth), and whole hundredths divided by 100 give the double that reads back.
  if (std::fabs(x) < 1e6) {
    const double hundredths = x * 100;
    const double fraction = hundredths - std::floor(hundredths);
    if (std::fabs(fraction - 0.5) > OffTheHalf) {
      const double whole = std::round(hundredths);
      return whole == 0 ? 0.0 : whole / 100;
    }
  }
  return ReadNumber(FormatByPattern(x, "######0.00"));
}

float ToFloat(double x) {
  constexpr float kMax = std::numeric_limits<float>::max();
  if (std::isnan(x)) return 0;
  if (x > kMax) return kMax;
  if (x < -kMax) return -kMax;
  return static_cast<float>(x);
}

double DecimalValue(float x) {
  // Short way: a float that is the nearest float to some two-decimal value below 100000 has that
  // value as its seven-digit text, whose double is the whole hundredths divided by 100.
  if (std::fabs(x) < 1e5f) {
    const double whole = std::round(static_cast<double>(x) * 100);
    if (static_cast<float>(whole / 100) == x) return whole == 0 ? 0.0 : whole / 100;
  }
  if (!std::isfinite(x)) return x;
  return ReadNumber(NumberToText(x));
}

std::int64_t Hundredths(float x) { return std::llround(static_cast<double>(x) * 100); }

float NormaliseToHundredths(float x) {
  const double product = static_cast<double>(x) * 100;
  // Short way: a product from 1 to 10^7 that lies within a quarter of its seventh significant
  // digit of a whole number rounds to that whole number at seven digits.
  const double size = std::fabs(product);
  if (size >= 1 && size < 1e7) {
    double unit = 1e-6;  // of the seventh significant digit
    for (double decade = 10; decade <= size; decade *= 10) unit *= 10;
    const std::int64_t whole = Hundredths(x);
    if (std::fabs(product - static_cast<double>(whole)) < unit / 4) {
      return static_cast<float>(whole);
    }
  }
  std::array<char, 32> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), product, std::chars_format::general, 7);
  const double read = ReadNumber(
      std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
  return ToFloat(read);
}

std::string RightAlign(std::string_view text, int width, int blanks) {
  std::string run(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
  run += text;
  std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (run.size() > w) run.erase(0, run.size() - w);
  return run;
}

}  // namespace tresvane
