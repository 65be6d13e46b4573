// The plan as a value: its groups as the report lists them and what a bar leaves after its cuts.

#include <gtest/gtest.h>

#include "model/Plan.h"

namespace tresvane {
namespace {

TEST(PlanTest, GroupsAreTheRowsBoughtLongestFirstWithTheirStepsInSolveOrder) {
  // The better order of an Advanced search: rows 5, 10, 8, 10 (two rows of equal length).
  const Problem problem{{{5, 0}, {10, 0}, {8, 0}, {10, 0}}, {{2, 30}}, 0};
  Plan plan;
  plan.steps = {{2, 3, {5}, 0}, {1, 2, {2}, 1}, {4, 1, {5}, 0}, {2, 1, {4}, 2}, {1, 1, {1}, 3}};
  const std::vector<PlanGroup> expected = {{2, {0, 3}, 4}, {4, {2}, 1}, {1, {1, 4}, 3}};
  EXPECT_EQ(GroupsInReportOrder(problem, plan), expected);
  EXPECT_TRUE(GroupsInReportOrder(problem, Plan{}).empty());
}

TEST(PlanTest, OffcutAfterTheCuts) {
  const struct {
    const char* name;
    float bar, saw_cut;
    std::vector<std::int32_t> pieces;  // of 3 and of 2
    float waste;
    double offcut;
  } cases[] = {
      {"no saw cut: the step's waste", 6, 0, {1, 1}, 1, 1},
      {"the last piece ends at the bar's end", 10, 0.5f, {3, 0}, 1, 0},
      {"material left after the last cut", 10, 0.25f, {2, 1}, 2, 1.25},
      {"a cut of hundredths", 6, 0.03f, {1, 1}, 1, 0.94},
      {"an exact fill leaves nothing", 5, 0.1f, {1, 1}, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Problem problem{{{row.bar, 0}}, {{3, 10}, {2, 10}}, row.saw_cut};
    EXPECT_DOUBLE_EQ(OffcutAfterCuts(problem, {1, 1, row.pieces, row.waste}), row.offcut);
  }
}

}  // namespace
}  // namespace tresvane
