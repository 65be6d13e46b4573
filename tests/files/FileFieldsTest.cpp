/*
 * Pins down two kinds of pure helper, by tables and single values: the splitting of a
 * comma-separated line into trimmed text fields, and the narrowing of doubles to float and 32-bit
 * integers, where out-of-range input saturates and NaN becomes zero.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "files/FileFields.h"
#include "model/Conversions.h"

namespace tresvane {
namespace {

TEST(SplitFields, ReadsFieldsAsASpreadsheetWritesThem) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> fields;
  };
  // The field count is the number of commas outside quotes plus one, so an empty line still yields
  // one empty field and "6,20,," yields four. Blanks are trimmed even inside quotes.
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

TEST(ClampToType, KeepsEveryConversionDefined) {
  EXPECT_EQ(ToFloat(5.4), 5.4f);
  // A plain cast of a finite double beyond float's range is undefined behaviour, hence the clamp
  // to the largest finite float.
  EXPECT_EQ(ToFloat(DBL_MAX), FLT_MAX);
  EXPECT_EQ(ToFloat(-DBL_MAX), -FLT_MAX);
  EXPECT_EQ(ToFloat(std::numeric_limits<double>::infinity()), FLT_MAX);
  EXPECT_EQ(ToFloat(-std::numeric_limits<double>::infinity()), -FLT_MAX);
  EXPECT_EQ(ToFloat(std::numeric_limits<double>::quiet_NaN()), 0.0f);

  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  // Ties go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(2.9), 3);
  EXPECT_EQ(RoundToInt32(-0.5), 0);
  // Passing through float would turn this into 2147483648 and clamp it to Max.
  EXPECT_EQ(RoundToInt32(2147483646.4), 2147483646);
  EXPECT_EQ(RoundToInt32(2147483647.0), Max);
  EXPECT_EQ(RoundToInt32(1e300), Max);
  EXPECT_EQ(RoundToInt32(-2147483648.0), Min);
  EXPECT_EQ(RoundToInt32(-1e300), Min);
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tresvane
