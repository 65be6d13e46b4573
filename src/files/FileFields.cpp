#include "files/FileFields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace tresvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A field as it stood between its commas: trimmed, and taken out of its double quotes, where a
// doubled quote stands for one.
std::string CleanField(std::string_view raw) {
  std::string_view field = Trimmed(raw);
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
  field = field.substr(1, field.size() - 2);
  std::string unquoted;
  for (std::size_t i = 0; i < field.size(); ++i) {
    unquoted += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return std::string(Trimmed(unquoted));
}

std::string_view TakeDigits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// The decimal exponent of the number's leading digit, near enough to tell an overflow from an
// underflow when the value does not fit a double.
long long Magnitude(std::string_view whole, std::string_view fraction, long long exponent) {
  const std::size_t first = whole.find_first_not_of('0');
  if (first != std::string_view::npos) {
    return static_cast<long long>(whole.size() - first) + exponent;
  }
  const std::size_t zeros = fraction.find_first_not_of('0');
  return exponent - static_cast<long long>(zeros);
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    if (line[pos] == '"') quoted = !quoted;
    if (line[pos] == ',' && !quoted) {
      fields.push_back(CleanField(line.substr(start, pos - start)));
      start = pos + 1;
    }
  }
  fields.push_back(CleanField(line.substr(start)));
  return fields;
}

std::optional<double> ReadFieldNumber(std::string_view field) {
  if (field.empty()) return 0.0;
  std::size_t pos = 0;
  const bool negative = field[0] == '-';
  if (field[0] == '-' || field[0] == '+') ++pos;
  const std::string_view whole = TakeDigits(field, pos);
  std::string_view fraction;
  if (pos < field.size() && field[pos] == '.') fraction = TakeDigits(field, ++pos);
  if (whole.empty() && fraction.empty()) return std::nullopt;

  long long exponent = 0;
  if (pos < field.size() && std::string_view("EeDd").find(field[pos]) != std::string_view::npos) {
    ++pos;
    const bool exponent_negative = pos < field.size() && field[pos] == '-';
    if (pos < field.size() && (field[pos] == '-' || field[pos] == '+')) ++pos;
    const std::string_view digits = TakeDigits(field, pos);
    if (digits.empty()) return std::nullopt;
    // Far beyond any double; the cap only keeps the sum from overflowing.
    constexpr long long Cap = 1'000'000'000'000LL;
    for (char d : digits) exponent = std::min(Cap, exponent * 10 + (d - '0'));
    if (exponent_negative) exponent = -exponent;
  }
  if (pos != field.size()) return std::nullopt;

  // from_chars takes neither a plus sign nor a D exponent: give it the number in its own form.
  std::string normal = negative ? "-" : "";
  normal += whole.empty() ? std::string_view("0") : whole;
  if (!fraction.empty()) normal += "." + std::string(fraction);
  normal += "e" + std::to_string(exponent);
  double value = 0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (Magnitude(whole, fraction, exponent) <= 0) return 0.0;
    return negative ? -DBL_MAX : DBL_MAX;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return value == 0 ? 0.0 : value;  // no negative zero
}

float ClampToFloat(double x) {
  if (std::isnan(x)) return 0;
  if (x > FLT_MAX) return FLT_MAX;
  if (x < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(x);
}

std::int32_t RoundToInt32(double x) {
  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  if (std::isnan(x)) return 0;
  if (x >= Max) return Max;
  if (x <= Min) return Min;
  return static_cast<std::int32_t>(std::nearbyint(x));
}

}  // namespace tresvane
