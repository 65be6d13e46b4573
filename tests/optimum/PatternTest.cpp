// A pattern keeps only the cuts it holds, yet sorts as its counts of every cut would: the order
// of patterns decides the order of the simplex's columns, so the same job gets the same plan.

#include <gtest/gtest.h>

#include <vector>

#include "optimum/IntegerJob.h"

namespace tresvane::optimum {
namespace {

// Every count vector of three cuts with counts from -1 to 2.
std::vector<std::vector<std::int64_t>> AllCounts() {
  std::vector<std::vector<std::int64_t>> all;
  for (int a = -1; a <= 2; ++a) {
    for (int b = -1; b <= 2; ++b) {
      for (int c = -1; c <= 2; ++c) all.push_back({a, b, c});
    }
  }
  return all;
}

TEST(PatternTest, OrdersAndMatchesAsItsCountsPerCut) {
  const std::vector<std::vector<std::int64_t>> all = AllCounts();
  for (const auto& x : all) {
    for (const auto& y : all) {
      for (const int stock : {0, 1}) {
        const Pattern a = PatternOfCounts(0, x), b = PatternOfCounts(stock, y);
        const auto dense = stock == 0 ? x <=> y : std::strong_ordering::less;
        ASSERT_EQ(a <=> b, dense) << x[0] << x[1] << x[2] << " against " << y[0] << y[1] << y[2];
        ASSERT_EQ(a == b, dense == 0);
        if (a == b) {
          ASSERT_EQ(PatternHash{}(a), PatternHash{}(b));
        }
      }
    }
  }
}

TEST(PatternTest, PatternOfSortsAddsAndLeavesOutZeros) {
  const Pattern pattern = PatternOf(2, {{5, 1}, {1, 2}, {5, 2}, {3, 0}, {7, 1}, {7, -1}});
  EXPECT_EQ(pattern, (Pattern{2, {{1, 2}, {5, 3}}}));
  EXPECT_EQ(pattern.CountOf(5), 3);
  EXPECT_EQ(pattern.CountOf(3), 0);
  EXPECT_EQ(pattern.CountOf(9), 0);
  const PatternSet set{pattern, PatternOfCounts(2, std::vector<std::int64_t>{0, 2, 0, 0, 0, 3})};
  EXPECT_EQ(set.size(), 1U);
}

}  // namespace
}  // namespace tresvane::optimum
