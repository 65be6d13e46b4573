#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "files/FileFields.h"

namespace tresvane {
namespace {

TEST(SplitFields, ReadsFieldsAsASpreadsheetWritesThem) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"plain", "6,20", {"6", "20"}},
      {"separator", " , ", {"", ""}},
      {"lone comma", ",", {"", ""}},
      {"empty line", "", {""}},
      {"blanks and tabs around", " \t6 , 20\t", {"6", "20"}},
      {"quoted", "\"6\",\" 20 \"", {"6", "20"}},
      {"comma inside quotes", "\"1,5\",2", {"1,5", "2"}},
      {"doubled quote", "\"a\"\"b\",2", {"a\"b", "2"}},
      {"trailing commas", "6,20,,", {"6", "20", "", ""}},
      {"one field", "6", {"6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitFields(c.line), c.fields);
  }
}

TEST(ReadFieldNumber, ReadsWholeFieldsOnly) {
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
      {"overflow", "1e999", DBL_MAX},
      {"negative overflow", "-1e999", -DBL_MAX},
      {"long digit run overflows", std::string(400, '9'), DBL_MAX},
      {"huge exponent", "1e99999999999999999999", DBL_MAX},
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
    const std::optional<double> value = ReadFieldNumber(c.field);
    EXPECT_EQ(value, c.value);
    if (value && *value == 0) {
      EXPECT_FALSE(std::signbit(*value));
    }
  }
}

TEST(ClampToType, KeepsEveryConversionDefined) {
  EXPECT_EQ(ClampToFloat(5.4), 5.4f);
  EXPECT_EQ(ClampToFloat(DBL_MAX), FLT_MAX);
  EXPECT_EQ(ClampToFloat(-DBL_MAX), -FLT_MAX);
  EXPECT_EQ(ClampToFloat(std::numeric_limits<double>::infinity()), FLT_MAX);
  EXPECT_EQ(ClampToFloat(std::numeric_limits<double>::quiet_NaN()), 0.0f);

  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(2.9), 3);
  EXPECT_EQ(RoundToInt32(-0.5), 0);
  EXPECT_EQ(RoundToInt32(2147483646.4), 2147483646);
  EXPECT_EQ(RoundToInt32(2147483647.0), Max);
  EXPECT_EQ(RoundToInt32(1e300), Max);
  EXPECT_EQ(RoundToInt32(-2147483648.0), Min);
  EXPECT_EQ(RoundToInt32(-1e300), Min);
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tresvane
