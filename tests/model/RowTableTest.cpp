// Tables numbered from 1: a row outside the table stops the program in every build, the release
// build included.

#include <gtest/gtest.h>

#include "model/RowTable.h"

namespace tresvane {
namespace {

TEST(RowTableTest, RowsAreNumberedFromOneAndARowOutsideStopsTheProgram) {
  RowTable<int, 4> table;
  table(1) = 10;
  table(4) = 40;
  EXPECT_EQ(*table.begin(), 10);
  EXPECT_EQ(*(table.end() - 1), 40);
  EXPECT_DEATH(table(0), "row 0 of a table of 4 rows");
  EXPECT_DEATH(table(5), "row 5 of a table of 4 rows");
  const RowTable<int, 4>& constant = table;
  EXPECT_DEATH(constant(-1), "row -1 of a table of 4 rows");
}

}  // namespace
}  // namespace tresvane
