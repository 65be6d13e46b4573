// Lengths and money in whole hundredths: what a file's number, a field's text and a float of the
// window become, and how an amount is written back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/Units.h"

namespace tresvane {
namespace {

// A row that expects a fault expects 0 hundredths with it, so a refused number leaves no partly
// read amount behind.
struct NumberCase {
  const char* name;
  double x;
  AmountFault fault;
  std::int64_t hundredths;
};

// Reading forgives the noise of binary fractions but does not round: 0.1 + 0.2 is a little above
// 0.3 and reads as 30, while 0.001 is a fault and not 0.
TEST(UnitsTest, ANumberOfAFileIsReadToItsTwoDecimals) {
  const std::vector<NumberCase> cases = {
      {"whole", 6000, AmountFault::None, 600000},
      {"two decimals", 30.89, AmountFault::None, 3089},
      {"one decimal", 8.1, AmountFault::None, 810},
      {"the least length", 0.01, AmountFault::None, 1},
      {"the longest length", 99999.99, AmountFault::None, 9999999},
      {"zero", 0, AmountFault::None, 0},
      {"negative, for the checks to name", -0.01, AmountFault::None, -1},
      {"the noise of a sum", 0.1 + 0.2, AmountFault::None, 30},
      {"stored just below its hundredths", 2.35, AmountFault::None, 235},
      {"a half hundredth", 0.005, AmountFault::Decimals, 0},
      {"a half hundredth stored below", 1.005, AmountFault::Decimals, 0},
      {"a third decimal", 1089.005, AmountFault::Decimals, 0},
      {"a third decimal below the least", 0.001, AmountFault::Decimals, 0},
      {"three decimals of a negative", -12.345, AmountFault::Decimals, 0},
      // Beyond ten million x times 100 is off by more than the slack; the decimal still tells.
      {"two decimals of a large value", 1234567890123.45, AmountFault::None, 123456789012345},
      {"three decimals of a large value", 123456789.123, AmountFault::Decimals, 0},
      {"at the most an amount holds", 9999999999999.99, AmountFault::None, MostHundredths},
      {"beyond it", 1e13, AmountFault::Range, 0},
      {"far beyond it", -1e300, AmountFault::Range, 0},
      {"infinite", std::numeric_limits<double>::infinity(), AmountFault::Range, 0},
      {"not a number", std::nan(""), AmountFault::Range, 0},
  };
  for (const NumberCase& row : cases) {
    SCOPED_TRACE(row.name);
    const AmountReading read = ReadHundredths(row.x);
    EXPECT_EQ(read.fault, row.fault);
    EXPECT_EQ(read.hundredths, row.hundredths);
    // AmountOfNumber must agree with ReadHundredths on what is readable: it holds a value exactly
    // where the reading has no fault.
    EXPECT_EQ(AmountOfNumber<LengthUnit>(row.x).has_value(), row.fault == AmountFault::None);
  }
}

// As with numbers, a text that is refused expects 0 hundredths beside its fault.
struct TextCase {
  const char* name;
  const char* text;
  AmountFault fault;
  std::int64_t hundredths;
};

// The whole text has to be a number, so "12abc" is refused and not read as 12. An empty field is
// no fault and reads as 0. "inf" is not a number here, while "1e400" is written as one and fails
// on its range.
TEST(UnitsTest, AFieldIsReadByTheStrictRuleWhateverTheLocale) {
  const std::vector<TextCase> cases = {
      {"a length", "12.5", AmountFault::None, 1250},
      {"a price", "38.20", AmountFault::None, 3820},
      {"whole", "6000", AmountFault::None, 600000},
      {"a sign", "-0.3", AmountFault::None, -30},
      {"an exponent", "1e-2", AmountFault::None, 1},
      {"the empty field", "", AmountFault::None, 0},
      {"a third decimal", "0.005", AmountFault::Decimals, 0},
      {"a decimal comma", "1,5", AmountFault::NotANumber, 0},
      {"letters after it", "12abc", AmountFault::NotANumber, 0},
      {"grouped thousands", "3 000", AmountFault::NotANumber, 0},
      {"an infinity", "inf", AmountFault::NotANumber, 0},
      {"beyond a double", "1e400", AmountFault::Range, 0},
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.name);
    // The string_view selects the reading of text, which can report NotANumber; the reading of a
    // double answers NaN with Range.
    const AmountReading read = ReadHundredths(std::string_view(row.text));
    EXPECT_EQ(read.fault, row.fault);
    EXPECT_EQ(read.hundredths, row.hundredths);
  }
  EXPECT_EQ(std::string(AmountFaultText(AmountFault::Decimals)), "has more than two decimals");
  EXPECT_EQ(std::string(AmountFaultText(AmountFault::Range)), "is out of range");
  EXPECT_EQ(std::string(AmountFaultText(AmountFault::NotANumber)), "is not a number");
}

// The window's floats may carry more decimals; they round halves away from zero on the decimal
// the float shows, as the job made of the window's problem always has.
TEST(UnitsTest, AFloatOfTheWindowRoundsToTheNearestHundredth) {
  EXPECT_EQ(AmountOfFloat<LengthUnit>(2.35f).hundredths(), 235);
  EXPECT_EQ(AmountOfFloat<LengthUnit>(999.99f).hundredths(), 99999);
  EXPECT_EQ(AmountOfFloat<LengthUnit>(0.015f).hundredths(), 2);  // as shown, not the float below it
  EXPECT_EQ(AmountOfFloat<MoneyUnit>(2.345f).hundredths(), 235);
  EXPECT_EQ(AmountOfFloat<LengthUnit>(-1.5f).hundredths(), -150);
  // NearestHundredths rounds where ReadHundredths refuses: both 1.005 and 0.005 are Decimals
  // faults there. It works on the double itself, so 1.005 goes down to 100, unlike 0.015f above,
  // which goes up on its shown decimal.
  EXPECT_EQ(NearestHundredths(1.005), 100);  // the double lies below 1.005
  EXPECT_EQ(NearestHundredths(0.005), 1);
  // There is no fault to return here, so values out of range stop at the largest amount of their
  // sign and NaN becomes 0.
  EXPECT_EQ(NearestHundredths(1e30), MostHundredths);
  EXPECT_EQ(NearestHundredths(-1e30), -MostHundredths);
  EXPECT_EQ(NearestHundredths(std::nan("")), 0);
}

// One amount in its three written forms; the json text is what dump() gives.
struct WrittenCase {
  const char* name;
  std::int64_t hundredths;
  const char* short_text;
  const char* money_text;
  const char* json;
};

// The short text drops trailing zeros and the money text keeps two decimals: 3820 becomes "38.2"
// and "38.20". For -5 the whole part is 0 and cannot carry the sign, so "-0.05" shows that the
// sign is written apart from it.
TEST(UnitsTest, AnAmountIsWrittenAsJobFilesSheetsAndCutListsWriteIt) {
  const std::vector<WrittenCase> cases = {
      {"whole", 600000, "6000", "6000.00", "6000"},
      {"two decimals", 3089, "30.89", "30.89", "30.89"},
      {"a trailing zero", 3820, "38.2", "38.20", "38.2"},
      {"below one", 30, "0.3", "0.30", "0.3"},
      {"the least", 1, "0.01", "0.01", "0.01"},
      {"zero", 0, "0", "0.00", "0"},
      {"negative", -5, "-0.05", "-0.05", "-0.05"},
      {"negative whole", -100, "-1", "-1.00", "-1"},
      {"the most", MostHundredths, "9999999999999.99", "9999999999999.99", "9999999999999.99"},
  };
  for (const WrittenCase& row : cases) {
    SCOPED_TRACE(row.name);
    const Money money = Money::FromHundredths(row.hundredths);
    EXPECT_EQ(ShortText(money), row.short_text);
    EXPECT_EQ(MoneyText(money), row.money_text);
    EXPECT_EQ(nlohmann::ordered_json(money).dump(), row.json);
    // What is written reads back as the same amount.
    EXPECT_EQ(ReadHundredths(std::string_view(row.short_text)).hundredths, row.hundredths);
    // The way back through JSON passes through a double, so 30.89 arrives as the nearest double
    // and must still read as 3089.
    EXPECT_EQ(ReadHundredths(nlohmann::json::parse(row.json).get<double>()).hundredths,
              row.hundredths);
  }
  // A whole amount is stored as a JSON integer; as a double it would be dumped as "6000.0".
  EXPECT_TRUE(nlohmann::json(Length(6000)).is_number_integer());
}

TEST(UnitsTest, SumsAndCountsAreExactWhereDoublesDrift) {
  // Ten thousand pieces of 0.1: in doubles the sum misses 1000 by its last bits.
  Length sum;
  double drifting = 0;
  // Length(0.1) is 10 hundredths, so ten thousand of them make 100000, exactly Length(1000),
  // whereas the double gathers a rounding error on the way.
  for (int i = 0; i < 10000; ++i) {
    sum += Length(0.1);
    drifting += 0.1;
  }
  EXPECT_EQ(sum, Length(1000));
  EXPECT_NE(drifting, 1000.0);
  // In hundredths this is 108900 * 14 = 1524600, with no fraction to round.
  EXPECT_EQ(Length(1089) * 14, Length(15246));
  EXPECT_EQ(3 * Money(30.89), Money(92.67));
  // 600000 - 1000 - 1001 leaves 597999, one hundredth under 5980, and the comparison below must
  // still tell the two apart.
  EXPECT_EQ(Length(6000) - Length(10) - Length(10.01), Length(5979.99));
  EXPECT_LT(Length(5979.99), Length(5980));
  EXPECT_EQ(-Length(0.3), Length::FromHundredths(-30));
  // EXPECT_EQ compares doubles exactly, so a result off by its last bit fails.
  EXPECT_EQ(Length(30.89).ToDouble(), 30.89);  // the double that reading "30.89" gives
  EXPECT_EQ(Length(99999.99).ToDouble(), 99999.99);
}

}  // namespace
}  // namespace tresvane
