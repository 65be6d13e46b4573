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

// The footer's totals, added step after step with every figure rounded to two decimals as it is
// computed, the figures taken as the decimals they stand for.
TEST(PlanTest, TotalsOfStepsAreTheFootersFigures) {
  const Problem worked{{{6, 20}}, {{4.3f, 11}, {1.65f, 11}}, 0};
  const Problem two{{{6, 20}, {5, 0}}, {{2.5f, 6}}, 0};
  const Problem dear{{{999.99f, 999.99f}}, {{999.99f, 1000}}, 0};
  const struct {
    const char* name;
    const Problem* problem;
    Method method;
    bool priced;
    std::vector<PlanStep> steps;
    PlanTotals totals;
  } cases[] = {
      // The money waste of a bar is 0.05 at 20 per 6, 0.17; of the step 11 times that.
      {"the worked example",
       &worked,
       Method::A,
       true,
       {{1, 11, {1, 1}, 0.05f}},
       {220, 66, 0.55, 0.83, 1.87, 0.85}},
      {"unpriced Method B keeps no money percentage",
       &two,
       Method::B,
       false,
       {{1, 1, {2}, 1}, {2, 2, {2}, 0}},
       {20, 16, 1, 6.25, 3.33, 0}},
      {"float figures count as their decimals",
       &dear,
       Method::A,
       true,
       {{1, 1000, {1}, 0}},
       {999990, 999990, 0, 0, 0, 0}},
      {"no step", &worked, Method::A, true, {}, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TotalsOfSteps(*row.problem, row.method, row.priced, row.steps), row.totals);
  }
  EXPECT_EQ(WasteOfStep(worked, {1, 11, {1, 1}, 0.05f}), (StepWaste{0.17, 1.87, 0.55}));
}

}  // namespace
}  // namespace tresvane
