/*
 * Checks the conversions between numbers and text: reading typed or stored figures, writing them
 * at a fixed count of significant digits or by a pattern, and rounding them to decimals. Most
 * tests walk a table of named rows and compare results exactly, with the row's name put into the
 * failure trace. The sweeps instead run one conversion against another over many generated values,
 * so that a short way and its definition must give the same double or float. The tests share no
 * state and need no order; the last one depends on the numeric locale the process runs under.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/Conversions.h"

namespace tresvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The text is a std::string rather than a literal pointer because some rows build theirs, such as
// a 1 followed by 400 zeros.
struct ReadCase {
  const char* name;
  std::string text;
  double expected;
};

// Blanks, tabs and line feeds are dropped wherever they stand, so "3 000" reads 3000, while a
// comma ends the number and "3,000" reads 3. An exponent counts only when digits follow it: "1e+"
// reads 1, "1e+2x" reads 100. Text with no leading number reads 0 instead of failing, and a value
// too large for a double becomes infinity with its sign.
TEST(ReadNumberTest, ReadsTheLongestLeadingNumber) {
  const std::vector<ReadCase> cases = {
      {"whole number", "12", 12},
      {"trailing letters", "12abc", 12},
      {"letters only", "abc", 0},
      {"empty text", "", 0},
      {"comma stops the number", "1,5", 1},
      {"comma after thousands", "3,000", 3},
      {"blanks anywhere", " 2 . 5", 2.5},
      {"blank inside thousands", "3 000", 3000},
      {"tabs and line feeds", "\t4\n2\n", 42},
      {"exponent", "1e2", 100},
      {"capital exponent with sign", "25E-1", 2.5},
      {"D exponent", "1D2", 100},
      {"lower d exponent", "3d1", 30},
      {"exponent without digits", "1e", 1},
      {"exponent with sign only", "1e+", 1},
      {"exponent then letters", "1e+2x", 100},
      {"leading point", ".5", 0.5},
      {"signed leading point", "-.5", -0.5},
      {"plus sign", "+7", 7},
      {"plus alone", "+", 0},
      {"minus alone", "-", 0},
      {"point alone", ".", 0},
      {"point then letters", ".x", 0},
      {"trailing point", "5.", 5},
      {"second point stops", "1.2.3", 1.2},
      {"two signs", "--5", 0},
      {"negative", "-2.35", -2.35},
      {"nearest double", "2.35", 2.35},
      {"hexadecimal", "&H1F", 31},
      {"hexadecimal lower case", "&hff", 255},
      {"hexadecimal stops at non-digit", "&H1G", 1},
      {"octal", "&O17", 15},
      {"octal stops at 8", "&o8", 0},
      {"prefix without digits", "&H", 0},
      {"ampersand alone", "&", 0},
      {"blanks inside hexadecimal", "& H 1 0", 16},
      {"beyond double range", "1e999", kInf},
      {"negative beyond double range", "-1e999", -kInf},
      {"below double range", "1e-999", 0},
      {"many digits beyond range", "1" + std::string(400, '0'), kInf},
      {"many zeros below range", "0." + std::string(400, '0') + "1", 0},
      {"huge exponent", "1e99999999999999999999", kInf},
      {"huge negative exponent", "1e-99999999999999999999", 0},
      {"zero with huge exponent", "0e99999999999", 0},
      {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison is exact, with no tolerance, so a result one step away from the nearest
    // double fails. It can't tell -0 from 0, since the two compare equal.
    EXPECT_EQ(ReadNumber(c.text), c.expected) << "text '" << c.text << "'";
  }
}

// The actual text is computed while the table is being built, before any row's trace is set; a
// conversion that throws or crashes there is not reported under a row name.
struct TextCase {
  const char* name;
  std::string actual;
  std::string expected;
};

// A failure here is reported at the line inside this helper, so the row name in the trace is what
// identifies the case. EXPECT lets the remaining rows run after a mismatch.
void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(NumberToTextTest, FloatsAtSevenDigits) {
  ExpectTexts({
      {"two and a half", NumberToText(2.5f), "2.5"},
      {"a half", NumberToText(0.5f), "0.5"},
      {"whole", NumberToText(7.0f), "7"},
      {"nearest to 5.4", NumberToText(5.4f), "5.4"},
      {"nearest to 99.95", NumberToText(99.95f), "99.95"},
      {"nearest to 2.35", NumberToText(2.35f), "2.35"},
      {"nearest to 0.94", NumberToText(0.94f), "0.94"},
      {"upper limit", NumberToText(99999.9f), "99999.9"},
      {"hundredths near the limit", NumberToText(99999.87f), "99999.87"},
      {"scaled length", NumberToText(2.35f * 100), "235"},
      {"a third", NumberToText(1.0f / 3), "0.3333333"},
      {"seven whole digits", NumberToText(1234567.0f), "1234567"},
      {"negative", NumberToText(-0.5f), "-0.5"},
      {"zero", NumberToText(0.0f), "0"},
      {"negative zero", NumberToText(-0.0f), "0"},
      {"small fixed", NumberToText(0.0001f), "0.0001"},
      {"small exponent", NumberToText(0.00001f), "1E-05"},
      {"eight digits", NumberToText(12345678.0f), "1.234568E+07"},
      {"ten million", NumberToText(1e7f), "1E+07"},
      {"half to even, down", NumberToText(12345665.0f), "1.234566E+07"},
      {"half to even, up", NumberToText(12345675.0f), "1.234568E+07"},
      {"rounds up to a new digit", NumberToText(9999999.0f), "9999999"},
      {"infinity", NumberToText(std::numeric_limits<float>::infinity()), "inf"},
      {"not a number", NumberToText(std::numeric_limits<float>::quiet_NaN()), "nan"},
  });
}

// Fifteen digits hide the binary noise of a sum: 0.1 + 0.2 is stored as 0.30000000000000004 and
// shows as 0.3. The same limit moves 1e15, which has sixteen whole digits, into exponent form.
TEST(NumberToTextTest, DoublesAtFifteenDigits) {
  ExpectTexts({
      {"sum with binary noise", NumberToText(0.1 + 0.2), "0.3"},
      {"a third", NumberToText(1.0 / 3), "0.333333333333333"},
      {"nearest to 2.35", NumberToText(2.35), "2.35"},
      {"fifteen whole digits", NumberToText(123456789012345.0), "123456789012345"},
      {"sixteen whole digits", NumberToText(1e15), "1E+15"},
      {"negative whole", NumberToText(-7.0), "-7"},
      {"tiny", NumberToText(1.5e-300), "1.5E-300"},
      {"negative infinity", NumberToText(-kInf), "-inf"},
  });
}

// Integers must not go through the double conversion: the int64 row has nineteen digits, and
// fifteen would lose the last four.
TEST(NumberToTextTest, IntegersWithAllDigits) {
  ExpectTexts({
      {"int32", NumberToText(std::int32_t{99999}), "99999"},
      {"int16 negative", NumberToText(std::int16_t{-5}), "-5"},
      {"int64 beyond fifteen digits", NumberToText(std::int64_t{1234567890123456789}),
       "1234567890123456789"},
      {"zero", NumberToText(0), "0"},
  });
}

// Every hundredth an entry can hold must show as its own decimal text and read back to the same
// float; a sample with a stride that visits every last digit.
TEST(NumberToTextTest, HundredthsOfTheEntryRangeReadBack) {
  // The step of 37 shares no factor with 10, so the last digit runs through 1, 8, 5, 2, 9, 6, 3,
  // 0, 7, 4 before it repeats.
  for (std::int64_t hundredths = 1; hundredths <= 9999990; hundredths += 37) {
    // The decimal is put together from integer digits, so no floating-point formatting can distort
    // the expected text: 112 gives "1" + "." + "1" + "2".
    std::string decimal = std::to_string(hundredths / 100) + "." +
                          std::to_string(hundredths % 100 / 10) + std::to_string(hundredths % 10);
    float value = static_cast<float>(ReadNumber(decimal));
    std::string text = NumberToText(value);
    // Both sides are narrowed to float because ReadNumber returns a double, and only the float has
    // to survive the trip. The length check below rejects noise digits while allowing dropped
    // zeros: 260 is built as "2.60" and may show as "2.6".
    ASSERT_EQ(static_cast<float>(ReadNumber(text)), value) << decimal << " shown as " << text;
    ASSERT_LE(text.size(), decimal.size()) << decimal << " shown as " << text;
  }
}

TEST(NumberToSpacedTextTest, SignPositionAndNoLeadingZero) {
  ExpectTexts({
      {"positive", NumberToSpacedText(12.5), " 12.5"},
      {"below one", NumberToSpacedText(0.25), " .25"},
      {"whole", NumberToSpacedText(16.0), " 16"},
      {"zero", NumberToSpacedText(0.0), " 0"},
      {"negative below one", NumberToSpacedText(-0.5), "-.5"},
      {"float below one", NumberToSpacedText(0.94f), " .94"},
      {"float nearest to 2.35", NumberToSpacedText(2.35f), " 2.35"},
      {"float small", NumberToSpacedText(0.0001f), " .0001"},
      {"float exponent", NumberToSpacedText(1.5e7f), " 1.5E+07"},
      {"integer", NumberToSpacedText(6), " 6"},
      {"negative integer", NumberToSpacedText(std::int16_t{-3}), "-3"},
      {"int32 zero", NumberToSpacedText(std::int32_t{0}), " 0"},
  });
}

// Same digits as the spaced form, including the dropped zero before the point, but without the
// blank in front of non-negative numbers.
TEST(NumberToFileTextTest, NoSignPositionForNonNegative) {
  ExpectTexts({
      {"float", NumberToFileText(5.4f), "5.4"},
      {"whole float", NumberToFileText(20.0f), "20"},
      {"below one", NumberToFileText(0.5), ".5"},
      {"zero", NumberToFileText(0.0), "0"},
      {"negative", NumberToFileText(-0.5), "-.5"},
      {"integer", NumberToFileText(12), "12"},
      {"quantity at fifteen digits", NumberToFileText(123456.0), "123456"},
  });
}

struct PatternCase {
  const char* name;
  double value;
  const char* pattern;
  std::string expected;
};

// The number of # signs never cuts digits off: 1234567.891 under "#0.00" keeps all seven whole
// digits. A 0 before the point forces a whole digit, and without it 0.94 shows as ".94" and zero
// under "#####" as an empty text. Halves go away from zero by the decimal the value shows, not its
// stored bits, so 0.145 gives 0.15 although it is stored slightly lower. A negative value that
// rounds to zero loses its sign.
TEST(FormatByPatternTest, EveryPattern) {
  const std::vector<PatternCase> cases = {
      {"below one", 0.4, "######0.00", "0.40"},
      {"below one, short pattern", 0.4, "#0.00", "0.40"},
      {"below one, six", 0.4, "#####0.00", "0.40"},
      {"below one, long pattern", 0.4, "##########0.00", "0.40"},
      {"zero with a whole digit", 0.0, "#0.00", "0.00"},
      {"more digits than the pattern", 1234567.891, "#0.00", "1234567.89"},
      {"half of a hundredth up", 0.125, "######0.00", "0.13"},
      {"decimal half stored below", 0.145, "######0.00", "0.15"},
      {"decimal half stored below, larger", 2.675, "#####0.00", "2.68"},
      {"just under a half", 0.12499, "######0.00", "0.12"},
      {"carry into the whole part", 9.995, "######0.00", "10.00"},
      {"carry into a new digit", 99.999, "######0.00", "100.00"},
      {"binary noise", 0.1 + 0.2, "######0.00", "0.30"},
      {"negative", -0.5, "#0.00", "-0.50"},
      {"negative half away from zero", -0.125, "######0.00", "-0.13"},
      {"negative rounding to zero", -0.004, "#0.00", "0.00"},
      {"no leading zero", 0.94, "#####.00", ".94"},
      {"zero without a whole digit", 0.0, "#####.00", ".00"},
      {"whole with decimals", 20.0, "#####.00", "20.00"},
      {"negative without a whole digit", -0.5, "#####.00", "-.50"},
      {"whole, half up", 2.5, "#####", "3"},
      {"whole, zero", 0.0, "#####", ""},
      {"whole, rounds to zero", 0.4, "#####", ""},
      {"whole, rounds to one", 0.5, "#####", "1"},
      {"whole, negative half", -0.5, "#####", "-1"},
      {"whole, many digits", 1234567.0, "#####", "1234567"},
      {"huge", 1e300, "#####0.00", "1" + std::string(300, '0') + ".00"},
      {"infinity", kInf, "######0.00", "inf"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatByPattern(c.value, c.pattern), c.expected);
  }
}

// std::tm counts years from 1900 and months from 0, so April 1999 is stored as 99 and 3. The
// weekday, day of the year and seconds stay zero, and nothing is normalised, so a caller must pass
// a real date and hour.
std::tm Clock(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

// In these patterns "mm" means minutes and "mmm" the month's short name. With AM/PM the hour 0
// shows as 12 AM and 12 as 12 PM, and 20 becomes 08 PM; without it the hour stays as it is, padded
// to two digits.
TEST(FormatClockTest, FourPatterns) {
  const std::tm evening = Clock(1999, 4, 6, 20, 16);
  ExpectTexts({
      {"date", FormatClock(evening, "dd-mmm-yyyy"), "06-Apr-1999"},
      {"day and month", FormatClock(evening, "dd-mmm"), "06-Apr"},
      {"twelve-hour evening", FormatClock(evening, "hh:mm AM/PM"), "08:16 PM"},
      {"twenty-four-hour", FormatClock(evening, "hh:mm"), "20:16"},
      {"midnight", FormatClock(Clock(2000, 1, 1, 0, 5), "hh:mm AM/PM"), "12:05 AM"},
      {"midnight, 24 hours", FormatClock(Clock(2000, 1, 1, 0, 5), "hh:mm"), "00:05"},
      {"noon", FormatClock(Clock(2000, 1, 1, 12, 30), "hh:mm AM/PM"), "12:30 PM"},
      {"morning", FormatClock(Clock(2000, 1, 1, 9, 7), "hh:mm AM/PM"), "09:07 AM"},
      {"last minute", FormatClock(Clock(2000, 1, 1, 23, 59), "hh:mm AM/PM"), "11:59 PM"},
      {"first month", FormatClock(Clock(2000, 1, 1, 9, 7), "dd-mmm-yyyy"), "01-Jan-2000"},
      {"last month", FormatClock(Clock(2024, 12, 31, 9, 7), "dd-mmm-yyyy"), "31-Dec-2024"},
  });
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(FormatClock(Clock(2001, m, 15, 0, 0), "dd-mmm"), std::string("15-") + months[m - 1]);
  }
}

// Shared by both rounding tests. Only the half-even test passes the decimals on; the other
// function has two decimals built in, so its rows carry 2 merely to fill the field.
struct RoundCase {
  const char* name;
  double value;
  int decimals;
  double expected;
};

// Only a value exactly on the half in binary goes to the even digit, as 0.125 does to 0.12.
// Multiplying by 100 first would break this: 0.025 is stored just above the half and must give
// 0.03, yet its product is exactly 2.5 and would round to 2.
TEST(RoundHalfEvenTest, GoesByTheStoredValue) {
  const std::vector<RoundCase> cases = {
      {"exact half to even, down", 0.125, 2, 0.12},
      {"exact half to even, up", 0.375, 2, 0.38},
      {"stored above the half", 0.135, 2, 0.14},
      {"stored above the half, small", 0.005, 2, 0.01},
      {"stored below the half", 0.015, 2, 0.01},
      {"stored below the half, larger", 2.675, 2, 2.67},
      {"stored above, where x*100 is an even half", 0.025, 2, 0.03},
      {"stored below, where x*100 is an odd half", 0.075, 2, 0.07},
      {"not a half", 1.234, 2, 1.23},
      {"already two decimals", 99999.9, 2, 99999.9},
      {"whole, half to even down", 60.5, 0, 60},
      {"whole, half to even up", 61.5, 0, 62},
      {"whole, two and a half", 2.5, 0, 2},
      {"negative half", -2.5, 0, -2},
      {"negative hundredths", -0.125, 2, -0.12},
      {"carry", 9.995, 2, 9.99},
      {"carry into a new digit", 99.9951, 2, 100},
      {"zero", 0, 2, 0},
      {"tiny", 1e-300, 2, 0},
      {"huge", 1e300, 2, 1e300},
      {"infinity", kInf, 2, kInf},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected);
  }
  // Checked apart from the table because a NaN is unequal even to itself, so EXPECT_EQ could not
  // pass.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
}

// Here 2.675 gives 2.68, where RoundHalfEven gives 2.67: this rounding follows the decimal text,
// the other the stored bits.
TEST(RoundTo2ByFormatTest, HalvesAwayFromZero) {
  const std::vector<RoundCase> cases = {
      {"half up", 0.125, 2, 0.13},
      {"decimal half stored below", 0.145, 2, 0.15},
      {"decimal half stored below, larger", 2.675, 2, 2.68},
      {"negative half", -0.125, 2, -0.13},
      {"below the half", 12.344999, 2, 12.34},
      {"binary noise", 0.1 + 0.2, 2, 0.3},
      {"huge", 1e300, 2, 1e300},
      {"infinity", kInf, 2, kInf},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundTo2ByFormat(c.value), c.expected);
  }
}

// The rounding of totals takes a short way for common values; it must agree with its definition,
// the pattern's text read back, on every kind of value a solve produces.
TEST(RoundTo2ByFormatTest, AgreesWithTheFormattedText) {
  // The fixed seed makes the engine repeat the same numbers on each run, so a mismatch can be
  // reproduced with the same standard library.
  std::mt19937_64 random(2026);
  std::uniform_int_distribution<std::int64_t> cents(-99999999, 99999999);
  std::uniform_int_distribution<int> bars(1, 99999);
  std::uniform_real_distribution<double> anywhere(-2e6, 2e6);
  for (int i = 0; i < 200000; ++i) {
    const double two_decimals = static_cast<double>(cents(random)) / 100;
    // The near-half entry lands half a thousandth to either side of a half: 1234 gives 1.2345,
    // just below 1.235, and 1235 gives 1.2355, just above. The lower bound of 1 on bars keeps the
    // percentage from dividing by zero.
    const double candidates[] = {
        two_decimals,
        two_decimals * bars(random),                               // a step's figure
        two_decimals * 100 / (static_cast<double>(bars(random))),  // a percentage
        static_cast<double>(cents(random)) / 1000 + 0.0005,        // near a half
        static_cast<double>(static_cast<float>(two_decimals)),     // a float figure
        anywhere(random),
    };
    for (double x : candidates) {
      ASSERT_EQ(RoundTo2ByFormat(x), ReadNumber(FormatByPattern(x, "######0.00"))) << x;
    }
  }
}

// The decimal of a float and its hundredths take a short way for two-decimal values; both must
// agree with their definitions through the texts, for those values and for any other float.
TEST(DecimalValueTest, AgreesWithTheTextOfTheFloat) {
  std::mt19937 random(18);
  std::uniform_int_distribution<std::int32_t> cents(-9999999, 9999999);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 300000; ++i) {
    float two_decimals = static_cast<float>(cents(random) / 100.0);
    // Drawing the bits rather than a value reaches subnormal, huge and negative floats alike,
    // which a uniform range of values would hardly touch.
    float any = std::bit_cast<float>(bits(random));
    for (float x : {two_decimals, any}) {
      // One bit pattern in 256 has an exponent of all ones and is an infinity or NaN; these are
      // left out because a NaN would fail any equality.
      if (!std::isfinite(x)) continue;
      ASSERT_EQ(DecimalValue(x), ReadNumber(NumberToText(x))) << x;
      // The whole hundredths of a two-decimal value are the normalised ones, exactly.
      if (x == two_decimals) {
        // The whole hundredths stay below 2^24 = 16777216, up to which a float holds each integer,
        // so the cast loses nothing.
        ASSERT_EQ(static_cast<float>(Hundredths(x)), NormaliseToHundredths(x)) << x;
      }
      std::array<char, 32> text{};
      // Multiplying as a double keeps a large float from overflowing before it is written at seven
      // digits. std::to_chars ignores the locale and writes no terminating zero, which is why the
      // view below takes its length from end.ptr.
      const auto end = std::to_chars(text.data(), text.data() + text.size(),
                                     static_cast<double>(x) * 100, std::chars_format::general, 7);
      const double read = ReadNumber(std::string_view(text.data(), end.ptr - text.data()));
      // A float above about 3.4e36 leaves the float range once multiplied by 100, and narrowing
      // such a double is undefined, so those values are not compared.
      if (std::fabs(read) <= std::numeric_limits<float>::max()) {
        ASSERT_EQ(NormaliseToHundredths(x), static_cast<float>(read)) << x;
      }
    }
  }
}

// Cutting off the product would be wrong: 2.35f is stored as about 2.3499999, which times 100
// falls just under 235. DecimalValue likewise returns the double nearest to the written decimal,
// not the widened float.
TEST(DecimalValueTest, TwoDecimalValuesBecomeExactHundredths) {
  EXPECT_EQ(Hundredths(8.1f), 810);
  EXPECT_EQ(Hundredths(2.35f), 235);
  EXPECT_EQ(Hundredths(99999.9f), 9999990);
  EXPECT_EQ(Hundredths(99999.99f), 9999999);
  EXPECT_EQ(Hundredths(-0.05f), -5);
  EXPECT_EQ(NormaliseToHundredths(8.1f), 810);
  // Beyond two decimals the normalisation keeps seven significant digits.
  EXPECT_EQ(NormaliseToHundredths(1.234567f), 123.4567f);
  EXPECT_EQ(DecimalValue(999.99f), 999.99);
  EXPECT_EQ(DecimalValue(2.35f), 2.35);
}

// The last argument is how many blanks go in front, and the width then keeps the last characters:
// ten blanks and " 12.5" make fifteen, of which twelve remain. The width only cuts and never pads,
// so "ab" with three blanks stays five long at width 10.
TEST(RightAlignTest, KeepsTheLastCharacters) {
  ExpectTexts({
      {"padded", RightAlign(" 12.5", 12, 10), std::string(8, ' ') + "12.5"},
      {"too long", RightAlign("123456789", 7, 7), "3456789"},
      {"shorter run", RightAlign("ab", 10, 3), "   ab"},
      {"exact fit", RightAlign("abc", 5, 2), "  abc"},
      {"blanks only", RightAlign("", 3, 5), "   "},
      {"no width", RightAlign("abc", 0, 2), ""},
      {"no blanks", RightAlign("abc", 2, 0), "bc"},
  });
}

// Strict mode takes the entire field or nothing: "12abc", which ReadNumber reads as 12, is refused
// here. An empty field still counts as 0, and digits that overflow give infinity although the word
// "inf" is refused.
TEST(ReadDecimalTest, StrictModeReadsWholeFieldsOnly) {
  struct Case {
    const char* name;
    std::string field;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"empty reads 0", "", 0.0},
      {"whole", "20", 20.0},
      {"no zero before the point", ".5", 0.5},
      {"trailing point", "5.", 5.0},
      {"negative", "-.5", -0.5},
      {"plus sign", "+4", 4.0},
      {"exponent", "1E+20", 1e20},
      {"small exponent", "1.5E-07", 1.5e-7},
      {"D exponent", "2d3", 2000.0},
      {"overflow", "1e999", kInf},
      {"negative overflow", "-1e999", -kInf},
      {"long digit run overflows", std::string(400, '9'), kInf},
      {"huge exponent", "1e99999999999999999999", kInf},
      {"underflow", "1e-999", 0.0},
      {"zeros before underflow", "0.0001e-400", 0.0},
      {"negative zero", "-0", 0.0},
      {"letters after digits", "12abc", std::nullopt},
      {"word", "abc", std::nullopt},
      {"sign alone", "-", std::nullopt},
      {"point alone", ".", std::nullopt},
      {"exponent without digits", "1e", std::nullopt},
      {"two points", "1.2.3", std::nullopt},
      {"blank inside", "3 000", std::nullopt},
      {"decimal comma", "1,5", std::nullopt},
      {"infinity", "inf", std::nullopt},
      {"not a number", "nan", std::nullopt},
      {"hexadecimal", "&H10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> value = ReadDecimal(c.field, DecimalMode::Strict);
    // Comparing the optionals themselves keeps a refused field apart from one that reads 0.
    EXPECT_EQ(value, c.value);
    // -0 equals 0 in the comparison above, so the sign bit needs its own check; "-0" must come
    // back as plain zero.
    if (value && *value == 0) {
      EXPECT_FALSE(std::signbit(*value));
    }
  }
}

// The test programs also run under a comma-decimal locale; this shows that run really has one
// (the run that asks for it fails when it cannot be set).
TEST(LocaleTest, CommaLocaleChangesNothing) {
  // snprintf follows the C locale's decimal sign, so printing 1.5 shows which one is in force.
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  // Only the variable's presence counts; its value is not looked at.
  const bool comma_run = std::getenv("TRESVANE_COMMA_LOCALE") != nullptr;
  if (comma_run) {
    // Without this assertion, a run meant to have the comma locale but lacking it would reach the
    // skip below and not fail.
    ASSERT_EQ(std::string(printed), "1,5") << "the comma-decimal locale was not set";
  }
  if (std::string(printed) != "1,5") GTEST_SKIP() << "this run's locale has no decimal comma";
  EXPECT_EQ(ReadNumber("2.5"), 2.5);
  // A reader that followed this locale would return 1.5 here and stop at the point in "2.5".
  EXPECT_EQ(ReadNumber("1,5"), 1);
  EXPECT_EQ(NumberToText(2.5f), "2.5");
  EXPECT_EQ(NumberToSpacedText(0.25), " .25");
  EXPECT_EQ(FormatByPattern(1234.5, "######0.00"), "1234.50");
  EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
  EXPECT_EQ(FormatClock(Clock(1999, 4, 6, 20, 16), "dd-mmm-yyyy"), "06-Apr-1999");
}

}  // namespace
}  // namespace tresvane
