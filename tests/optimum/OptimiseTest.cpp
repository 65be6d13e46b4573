// The optimum beside the greedy schedule: known optima, valid schedules, never worse than greedy.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "GreedyFind.h"
#include "ScheduleChecks.h"
#include "optimum/Optimise.h"

namespace tresvane {
namespace {

using testing::GreedyFind;
using testing::IsValidSchedule;
using testing::TypedProblem;

// One typed problem with its known answer. An empty greedy or bars means that the figure is not
// checked.
struct KnownOptimum {
  const char* name;
  TypedProblem problem;
  Method method;
  double optimum;                    // least cost (A) or least length bought (B)
  std::optional<double> greedy;      // what the greedy Find spends, where it is worth stating
  std::vector<std::int32_t> bars{};  // bars to buy of each row as the Find ordered them, if fixed
  float saw_cut = 0;
};

// In the first row 134 bars of 12 m at 123.29 and one of 6 m at 64.18 make 16585.04; bars lists
// the longer row first, though it was typed second. For the 1089s, a bar of 6000 holds five, so
// three bars give 15 places for 14 pieces and use 18000, where the greedy schedule uses 20000.
const std::vector<KnownOptimum>& KnownOptima() {
  // In the last row the pieces measure 24728.88 and the 13233 cuts between them 28318.62, together
  // 53047.50. That is too long for the bar of 51933.52 but fits 65899.1, the next one up.
  static const std::vector<KnownOptimum> table = {
      {"steel 6 and 12 m, Method A",
       {{{"6", "64.18"}, {"12", "123.29"}},
        {{"4.76", "4"}, {"4.46", "257"}, {"2.03", "9"}, {"1.83", "149"}}},
       Method::A,
       16585.04,
       18493.50,
       {134, 1}},
      {"aluminium, 1089 x 14, Method B",
       {{{"6000", "30.89"}, {"6500", "33.46"}, {"7000", "36.03"}}, {{"1089", "14"}}},
       Method::B,
       18000,
       20000,
       {0, 0, 3}},
      {"the longest piece first costs no bar here",
       {{{"10", ""}}, {{"6", "1"}, {"5", "2"}}},
       Method::B,
       20,
       20,
       {2}},
      {"pieces of 3 in bars of 10", {{{"10", ""}}, {{"3", "7"}}}, Method::B, 30, 30, {3}},
      {"a 6 and a 4 beat three 4s",
       {{{"6", "60"}, {"4", "36"}}, {{"2", "5"}}},
       Method::A,
       96,
       std::nullopt,
       {1, 1}},
      {"surplus pieces come off: 3 pieces, 2 to a bar",
       {{{"12", "10"}}, {{"5", "3"}}},
       Method::A,
       20,
       20,
       {2}},
      {"two lengths that pair up",
       {{{"10", "10"}}, {{"7", "4"}, {"3", "4"}, {"6", "3"}, {"4", "3"}}},
       Method::A,
       70,
       std::nullopt,
       {7}},
      // Values a few millionths apart: a relative tolerance would take the worse for the best.
      {"two bars of 60000 and 48000, three lengths in large quantities, Method B",
       {{{"60000", "59394.06"}, {"48000", "47520"}},
        {{"6666.66", "33333"}, {"15000", "50000"}, {"10000", "33333"}}},
       Method::B,
       1305564000,
       std::nullopt},
      {"unpriced 31328.45 and 17573.48, Method B",
       {{{"31328.45", ""}, {"17573.48", ""}},
        {{"10411.49", "60899"}, {"10442.8", "24"}, {"10442.77", "2"}, {"7832.12", "73"}}},
       Method::B,
       636878317.82,
       std::nullopt},
      {"72000 and 64800, Method B",
       {{{"72000", "71280"}, {"64800", "64145.58"}},
        {{"36000", "15080"}, {"9000", "99999"}, {"8000", "3179"}}},
       Method::B,
       1468310400,
       std::nullopt},
      {"72 and 64.8, Method B",
       {{{"72", "71.28"}, {"64.8", "64.15"}}, {{"36", "15080"}, {"9", "99999"}, {"8", "3179"}}},
       Method::B,
       1468310.40,
       std::nullopt},
      {"72 and 64.8, Method A",
       {{{"72", "71.28"}, {"64.8", "64.15"}}, {{"36", "15080"}, {"9", "99999"}, {"8", "3179"}}},
       Method::A,
       1453627.28,
       std::nullopt},
      // Its own lower bound: the shortest bar that holds every piece with the cuts between them.
      {"every piece fits one bar, saw cut 2.14, Method B",
       {{{"65899.1", "1205.86"},
         {"67256.04", "1132.26"},
         {"93204.9", "1848.72"},
         {"51933.52", "693.57"}},
        {{"9.42", "2086"}, {"1.29", "1656"}, {"0.31", "9492"}}},
       Method::B,
       65899.1,
       103867.04,
       {0, 0, 1, 0},
       2.14f},
  };
  return table;
}

TEST(OptimiseTest, KnownOptimaAreFoundProvenAndValid) {
  for (const KnownOptimum& row : KnownOptima()) {
    SCOPED_TRACE(row.name);
    // The optimum is sought on greedy.problem, not on the typed rows, because the Find may reorder
    // them and the row numbers in its plan refer to its own order.
    const SolvedFind greedy = GreedyFind(row.problem, row.method, false, row.saw_cut);
    const double greedy_value = ScheduleValue(greedy.problem, row.method, greedy.plan);
    if (row.greedy) {
      EXPECT_DOUBLE_EQ(greedy_value, *row.greedy);
    }
    const Optimum best = Optimise(greedy.problem, row.method, greedy.plan, SearchBudget{});
    EXPECT_TRUE(IsValidSchedule(greedy.problem, best.plan));
    EXPECT_TRUE(best.proven);
    // EXPECT_DOUBLE_EQ allows four units in the last place, about a millionth at 1305564000, so a
    // plan worse by one hundredth still fails.
    EXPECT_DOUBLE_EQ(ScheduleValue(greedy.problem, row.method, best.plan), row.optimum);
    // The bound must meet the value itself; a gap between them would leave room for a better plan.
    EXPECT_DOUBLE_EQ(best.lower_bound, row.optimum);
    // Tests the table as much as the search: an optimum above the greedy value would be a wrong
    // entry.
    EXPECT_LE(row.optimum, greedy_value);
    if (!row.bars.empty()) {
      EXPECT_EQ(BarsToBuy(greedy.problem, best.plan), row.bars);
    }
    EXPECT_EQ(best.plan.method, row.method);
    EXPECT_FALSE(best.plan.advanced);
    EXPECT_EQ(best.stopped_by, StopReason::Proven);
  }
}

// Builds a Method B start from hand-written steps, which may be wrong on purpose; nothing here
// rejects them.
Plan StartPlan(const Problem& problem, std::vector<PlanStep> steps) {
  Plan plan;
  plan.method = Method::B;
  plan.steps = std::move(steps);
  // Row numbers count from 1. Totals are worked out only when no step lies beyond the last stock
  // row; otherwise they keep their defaults.
  const bool on_rows = std::all_of(plan.steps.begin(), plan.steps.end(), [&](const PlanStep& s) {
    return s.standard_row <= static_cast<int>(problem.stock.size());
  });
  if (on_rows) plan.totals = TotalsOfSteps(problem, Method::B, false, plan.steps);
  return plan;
}

// A start that is not a schedule of the problem is neither returned nor proven: the search goes
// on without it.
TEST(OptimiseTest, AStartThatDoesNotCutWhatIsAskedIsNeverTheAnswer) {
  // Seven pieces of 3 in bars of 10: three bars at least.
  const Problem problem{{{10, 0}}, {{3, 7}}, 0};
  struct Row {
    const char* name;
    Plan start;
  };
  // A step reads row, bars, pieces per bar, waste. {1, 3, {3}, 1} cuts 9 pieces where 7 are asked.
  // The fourth start has the right count, 4 + 3 = 7, but its first bar would need 12 of 10.
  const std::vector<Row> rows = {
      {"no step", StartPlan(problem, {})},
      {"one bar of three pieces", StartPlan(problem, {{1, 1, {3}, 1}})},
      {"more pieces than asked", StartPlan(problem, {{1, 3, {3}, 1}})},
      {"a bar that cannot hold its pieces", StartPlan(problem, {{1, 1, {4}, 0}, {1, 1, {3}, 1}})},
      {"a step on a row the problem does not have", StartPlan(problem, {{2, 3, {3}, 1}})},
      {"a count for a row the problem does not have", StartPlan(problem, {{1, 3, {3, 1}, 1}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Optimum best = Optimise(problem, Method::B, row.start, SearchBudget{});
    EXPECT_TRUE(IsValidSchedule(problem, best.plan));
    // Three pieces fit a bar of 10, so seven need three bars, which is 30, whatever the start
    // claimed.
    EXPECT_DOUBLE_EQ(ScheduleValue(problem, Method::B, best.plan), 30);
    EXPECT_TRUE(best.proven);
    EXPECT_DOUBLE_EQ(best.lower_bound, 30);
  }
}

// Nothing to cut costs nothing, and nothing costs less.
TEST(OptimiseTest, AProblemWithNothingToCutIsProvenAtZero) {
  // Nothing to cut comes in two forms: no cut rows at all, and a row with quantity 0, here with a
  // saw cut set.
  const std::vector<Problem> problems = {
      {{{10, 5}}, {}, 0},
      {{{10, 5}}, {{3, 0}}, 0.5f},
  };
  for (const Problem& problem : problems) {
    for (const Method method : {Method::A, Method::B}) {
      Plan empty;
      empty.method = method;
      // A start with a bar that cuts nothing is no schedule of it.
      Plan idle = empty;
      // The counts are sized to the problem's cut rows, so the only thing wrong with this step is
      // that it cuts nothing and wastes the whole bar of 10.
      idle.steps.push_back({1, 1, std::vector<std::int32_t>(problem.cuts.size(), 0), 10});
      for (const Plan& start : {empty, idle}) {
        const Optimum best = Optimise(problem, method, start, SearchBudget{});
        // The idle bar must be dropped, not kept: it would add 5 to the cost or 10 to the length.
        EXPECT_TRUE(best.plan.steps.empty());
        EXPECT_TRUE(best.proven);
        EXPECT_EQ(best.lower_bound, 0);
        EXPECT_EQ(best.stopped_by, StopReason::Proven);
      }
    }
  }
}

// The Advanced search's better order gives a start at least as good as the basic one's: the
// verdict from it is at least as good.
TEST(OptimiseTest, ABetterStartNeverGivesAWorseVerdict) {
  struct Row {
    const char* name;
    TypedProblem problem;
    Method method;
    float saw_cut;
  };
  // The first problem has nearly equal stock and piece lengths in very large quantities, the
  // second ordinary bars; neither has a stated optimum, so only the two verdicts are compared.
  const std::vector<Row> rows = {
      {"six lengths a tenth apart, Method A, saw cut 8.9",
       {{{"99999.9", "100"},
         {"99999.8", "89"},
         {"99999.7", "78"},
         {"99999.6", "67"},
         {"99999.5", "56"},
         {"99999.4", "45"}},
        {{"14.8", "99999"}, {"14.79", "99999"}, {"14.78", "99999"}, {"14.77", "99999"}}},
       Method::A,
       8.9f},
      {"three stock lengths, Method B",
       {{{"6000", "30.89"}, {"6500", "33.46"}, {"7000", "36.03"}},
        {{"1089", "140"}, {"997", "93"}, {"611", "47"}, {"403", "230"}}},
       Method::B,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The same typed problem is solved twice, with Advanced off and on. Each plan stays with the
    // problem its own Find returned, since the row numbers belong to that one.
    const SolvedFind basic = GreedyFind(row.problem, row.method, false, row.saw_cut);
    const SolvedFind advanced = GreedyFind(row.problem, row.method, true, row.saw_cut);
    const Optimum from_basic = Optimise(basic.problem, row.method, basic.plan, SearchBudget{});
    const Optimum from_advanced =
        Optimise(advanced.problem, row.method, advanced.plan, SearchBudget{});
    EXPECT_TRUE(IsValidSchedule(advanced.problem, from_advanced.plan));
    EXPECT_LE(ScheduleValue(advanced.problem, row.method, from_advanced.plan),
              ScheduleValue(basic.problem, row.method, from_basic.plan));
    // A better verdict means three things: a value no higher, a bound no lower, and a proof kept.
    EXPECT_GE(from_advanced.lower_bound, from_basic.lower_bound);
    // Reads as an implication: if the basic start led to a proof, the advanced one must too. When
    // the basic one did not, either outcome passes.
    EXPECT_TRUE(from_advanced.proven || !from_basic.proven);
  }
}

}  // namespace
}  // namespace tresvane
