#pragma once

// Conversions between numbers and text. Every number the program reads from the window or a file,
// and every number it shows or writes, passes through these. None depends on the locale: the
// decimal separator is always the point, month names are English, digits are never grouped.

#include <concepts>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tresvane {

// The one reader of decimal numbers, in two modes. Both read an optional sign, digits with at
// most one point and an optional exponent (E or D, with at least one digit, else it is no
// exponent), with the point as the decimal separator whatever the locale. A value beyond the
// range of a double reads as an infinity of its sign, one too small as 0; no mode gives -0.
// - Lenient, for what is typed into the window: blanks, tabs and line feeds are removed wherever
//   they stand; "&H"/"&O" read hexadecimal or octal digits; otherwise the longest leading number
//   counts and a text without one reads as 0. "12abc" gives 12, "1,5" gives 1, " 2 . 5" gives 2.5.
// - Strict, for a field of a file: the empty field reads 0; otherwise the number must be the whole
//   field. Anything else gives nothing: "12abc", "1,5", "3 000", "&H10", "inf", "1e".
enum class DecimalMode { Lenient, Strict };
std::optional<double> ReadDecimal(std::string_view text, DecimalMode mode);

// ReadDecimal in the lenient mode, which always gives a value.
double ReadNumber(std::string_view text);

// The text without the given characters at its start and its end (blanks, unless told).
std::string_view Trimmed(std::string_view text, std::string_view blanks = " ");

// Shortest text that reads back to the same value at the argument's width (7 significant digits
// for float, 15 for double, all digits for an integer), rounded halves to even, without trailing
// zeros or a trailing point, a zero before the point of a value below 1, no leading blank.
// Magnitudes from 10^7 (float) or 10^15 (double) up, and below 0.0001, take the form "1.5E+07";
// infinities and NaN show as "inf", "-inf" and "nan".
std::string NumberToText(float x);
std::string NumberToText(double x);
std::string NumberToText(std::int64_t x);
template <std::integral T>
std::string NumberToText(T x) {
  return NumberToText(static_cast<std::int64_t>(x));
}

// A sign position (blank or "-"), then the digits of NumberToText without a zero before the point:
// 12.5 gives " 12.5", 0.25 gives " .25", -0.5 gives "-.5".
std::string NumberToSpacedText(float x);
std::string NumberToSpacedText(double x);
std::string NumberToSpacedText(std::int64_t x);
template <std::integral T>
std::string NumberToSpacedText(T x) {
  return NumberToSpacedText(static_cast<std::int64_t>(x));
}

// NumberToSpacedText without the sign position of a non-negative value: 0.5 gives ".5".
std::string NumberToFileText(float x);
std::string NumberToFileText(double x);
std::string NumberToFileText(std::int64_t x);
template <std::integral T>
std::string NumberToFileText(T x) {
  return NumberToFileText(static_cast<std::int64_t>(x));
}

// The patterns "######0.00", "#####0.00", "##########0.00", "#0.00" (two decimals, at least one
// whole digit), "#####.00" (no digit before the point below 1) and "#####" (a whole number, the
// empty text for 0). Halves go away from zero on the decimal text at 15 significant digits.
std::string FormatByPattern(double x, std::string_view pattern);

// "dd-mmm-yyyy", "dd-mmm", "hh:mm AM/PM" or "hh:mm" of the given local time.
std::string FormatClock(const std::tm& time, std::string_view pattern);

// x rounded to d decimals; a stored value exactly half-way goes to the even last digit.
double RoundHalfEven(double x, int decimals);

// ReadNumber(FormatByPattern(x, "######0.00")): two decimals, halves away from zero. Infinity
// and NaN have no digits to round and are returned as they are.
double RoundTo2ByFormat(double x);

// x as a float, the one narrowing rule of the program: beyond the float range the largest float
// of its sign and NaN as 0, so that no conversion is undefined and no infinity or NaN enters a
// table. Values within the range round to the nearest float.
float ToFloat(double x);

// The double of the decimal that NumberToText writes for x: ReadNumber(NumberToText(x)), so a
// float 999.99 enters a sum as 999.99 and not as 999.989990234375.
double DecimalValue(float x);

// x in whole hundredths, exactly: the double of x times 100 rounded to the nearest whole number,
// halves away from zero. Every value with two decimals up to 99999.99 gives its hundredths (2.35
// gives 235, 8.1 gives 810, not the 810.0001 of the float product).
std::int64_t Hundredths(float x);

// x times 100 written at seven significant digits and read back, as a float: how the pattern
// search normalises its lengths and prices. For a value with two decimals up to 99999.99 it is
// Hundredths(x); any other float keeps its seven significant digits.
float NormaliseToHundredths(float x);

// b blanks followed by the text, of which only the last w characters remain.
std::string RightAlign(std::string_view text, int width, int blanks);

}  // namespace tresvane
