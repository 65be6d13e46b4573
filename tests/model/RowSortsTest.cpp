/*
 * Runs each of the two row sorts on tables laid out as short lists and compares the whole table
 * afterwards with an expected one. The sorts take no argument and return nothing: the global State
 * is both their input and their result, so a test assigns the table, calls the sort and reads the
 * same table back. Rows missing at the end of a list stay as a new table holds them, on both sides
 * of the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/RowSorts.h"
#include "model/State.h"

namespace tresvane {
namespace {

class RowSortsTest : public ::testing::Test {
 protected:
  // State outlives a test, so rows left by one test could otherwise reach the next.
  void SetUp() override { State = ProblemState{}; }
};

using StandardTable = RowTable<StandardLength, MaxStandardLengths>;
using CuttingTable = RowTable<CuttingLength, MaxCuttingLengths>;

// Table rows are numbered from 1, so index 0 of the list becomes row 1. A list longer than the
// table stops the program.
StandardTable MakeStandards(const std::vector<StandardLength>& rows) {
  StandardTable table;
  for (std::size_t i = 0; i < rows.size(); ++i) table(static_cast<int>(i) + 1) = rows[i];
  return table;
}

CuttingTable MakeCuttings(const std::vector<CuttingLength>& rows) {
  CuttingTable table;
  for (std::size_t i = 0; i < rows.size(); ++i) table(static_cast<int>(i) + 1) = rows[i];
  return table;
}

TEST_F(RowSortsTest, StandardRowsLongestFirstWithPriceAndBarsToBuy) {
  struct Case {
    std::string name;
    std::vector<StandardLength> before;
    std::vector<StandardLength> after;
  };
  // Fields: Length, Price, BarsA, BarsB, BarsToBuy. BarsA and BarsB belong to the slot and must
  // not move; Price and BarsToBuy belong to the length.
  const std::vector<Case> cases = {
      {"equal lengths keep their order, empty rows end last",
       {{4000, 10, 1, 11, 4},
        {6000, 15, 2, 12, 6},
        {0, 0, 3, 13, 0},
        {6000, 16, 4, 14, 7},
        {0, 0, 5, 15, 0},
        {5000, 12, 6, 16, 5}},
       {{6000, 15, 1, 11, 6},
        {6000, 16, 2, 12, 7},
        {5000, 12, 3, 13, 5},
        {4000, 10, 4, 14, 4},
        {0, 0, 5, 15, 0},
        {0, 0, 6, 16, 0}}},
      {"ascending rows are fully reversed",
       {{1, 1, 0, 0, 1},
        {2, 2, 0, 0, 2},
        {3, 3, 0, 0, 3},
        {4, 4, 0, 0, 4},
        {5, 5, 0, 0, 5},
        {6, 6, 0, 0, 6}},
       {{6, 6, 0, 0, 6},
        {5, 5, 0, 0, 5},
        {4, 4, 0, 0, 4},
        {3, 3, 0, 0, 3},
        {2, 2, 0, 0, 2},
        {1, 1, 0, 0, 1}}},
      {"empty leading rows sink below a last row",
       {{0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2.5f, 3, 0, 0, 9}},
       {{2.5f, 3, 0, 0, 9}}},
      {"already sorted rows stay",
       {{9, 1, 0, 0, 0}, {8, 0, 0, 0, 0}, {8, 2, 0, 0, 0}},
       {{9, 1, 0, 0, 0}, {8, 0, 0, 0, 0}, {8, 2, 0, 0, 0}}},
      {"an empty table stays empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the first case 4000 moves from row 1 to row 4 with its price 10 and its 4 bars to buy,
    // while BarsA 1 stays in row 1, now beside 6000. The prices 15 and 16 tell the two rows of
    // 6000 apart.
    State.StandardLengths = MakeStandards(c.before);
    SortStandardLengths();
    EXPECT_EQ(State.StandardLengths, MakeStandards(c.after));
  }
}

TEST_F(RowSortsTest, CuttingRowsLongestFirstAndSortedCopiesTaken) {
  struct Case {
    std::string name;
    std::vector<CuttingLength> before;
    std::vector<CuttingLength> after;
  };
  // Fields: Length, Quantity, SortedLength, SortedQuantity. Stale copies must be overwritten.
  const std::vector<Case> cases = {
      {"an empty row between entries",
       {{2.5f, 10, 7, 7}, {0, 0, 7, 7}, {3.1f, 4, 7, 7}},
       {{3.1f, 4, 3.1f, 4}, {2.5f, 10, 2.5f, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"equal lengths keep their order",
       {{1, 1, 0, 0}, {2, 2, 0, 0}, {1, 3, 0, 0}, {2, 4, 0, 0}},
       {{2, 2, 2, 2}, {2, 4, 2, 4}, {1, 1, 1, 1}, {1, 3, 1, 3}}},
      {"ascending rows are fully reversed",
       {{1, 10, 0, 0}, {2, 20, 0, 0}, {3, 30, 0, 0}, {4, 40, 0, 0}},
       {{4, 40, 4, 40}, {3, 30, 3, 30}, {2, 20, 2, 20}, {1, 10, 1, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State.CuttingLengths = MakeCuttings(c.before);
    SortCuttingLengths();
    // The copies of an empty row count too: in the first case its 7 and 7 must become 0.
    EXPECT_EQ(State.CuttingLengths, MakeCuttings(c.after));
  }
}

}  // namespace
}  // namespace tresvane
