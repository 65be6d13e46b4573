// The optimum in words: the window's line and the batch solver's lines.

#include <gtest/gtest.h>

#include "report/Verdict.h"

namespace tresvane {
namespace {

// One stock row of length 10 priced 12.5; plans of n bars.
const Problem kProblem{{{10, 12.5f}}, {{5, 4}}, 0};

// Two pieces of 5 fill a bar of 10, so the step has no offcut. The plan's value depends on the
// number of bars alone: 9 bars cost 112.50 and measure 90, 8 bars cost 100 and measure 80.
Plan Bars(Method method, std::int32_t bars) {
  Plan plan;
  plan.method = method;
  plan.steps = {{1, bars, {2}, 0}};
  return plan;
}

// One plan of `bars` bars cut in `patterns` steps.
Plan Bars(Method method, std::int32_t bars, std::size_t patterns) {
  // The first step takes the bars that the single-bar steps below leave over, so the total stays
  // at `bars`. Eight bars in three patterns become 6 + 1 + 1. `patterns` must lie between 1 and
  // `bars`; with 0 the plan would have one bar too many.
  Plan plan = Bars(method, bars - static_cast<std::int32_t>(patterns) + 1);
  // One piece of 5 leaves 5 of the bar, which makes these steps differ from the first one.
  for (std::size_t p = 1; p < patterns; ++p) plan.steps.push_back({1, 1, {1}, 5});
  return plan;
}

TEST(VerdictTest, WindowAndBatchTexts) {
  struct Row {
    const char* name;
    Method method;
    std::int32_t greedy_bars, best_bars;
    bool proven;
    double bound;
    StopReason stopped_by;
    std::string window;
    std::vector<std::string> batch;
  };
  // The bound appears in the texts only when the optimum is not proven; in the proven rows it
  // equals the best value. A time limit is named in the text, while the work limit is not.
  const std::vector<Row> rows = {
      {"A, proven, greedy dearer",
       Method::A,
       9,
       8,
       true,
       100,
       StopReason::Proven,
       "Best possible: 100.00 \u2014 this schedule costs 12.50 (12.5 %) more.",
       {"Best possible: 100.00", "This schedule: 12.50 (12.5 %) more"}},
      {"B, proven, greedy longer",
       Method::B,
       9,
       8,
       true,
       80,
       StopReason::Proven,
       "Best possible: 80 bought \u2014 this schedule buys 10 (12.5 %) more length.",
       {"Best possible: 80", "This schedule: 10 (12.5 %) more"}},
      {"proven and equal",
       Method::A,
       8,
       8,
       true,
       100,
       StopReason::Proven,
       "This schedule is the best possible.",
       {"Best possible: 100.00", "This schedule is the best possible."}},
      {"A out of work",
       Method::A,
       9,
       8,
       false,
       87.5,
       StopReason::WorkLimit,
       "Best found: 100.00 \u2014 this schedule costs 12.50 (12.5 %) more; no schedule costs "
       "less than 87.50.",
       {"Best found: 100.00", "Lower bound: 87.50", "This schedule: 12.50 (12.5 %) more"}},
      {"B at the time limit, nothing better found",
       Method::B,
       8,
       8,
       false,
       70,
       StopReason::TimeLimit,
       "Best found: 80 bought; no schedule buys less than 70 (stopped at the time limit).",
       {"Best found: 80", "Lower bound: 70 (stopped at the time limit)",
        "No better schedule was found."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The greedy plan is the schedule the user sees, and the optimum is what it is compared with.
    // This call does not say which one is shown, so it also covers the default.
    const Plan greedy = Bars(row.method, row.greedy_bars);
    const Optimum optimum{Bars(row.method, row.best_bars), row.proven, row.bound, row.stopped_by};
    EXPECT_EQ(WindowVerdict(kProblem, row.method, greedy, optimum), row.window);
    EXPECT_EQ(BatchVerdictLines(kProblem, row.method, greedy, optimum), row.batch);
  }
}

// While the optimum's plan is drawn the line speaks of the greedy one; a plan of the same value
// and fewer patterns is offered with its reason.
TEST(VerdictTest, WindowTextsOfTheOptimumShownAndOfFewerPatterns) {
  // Whole plans are given here instead of bar counts, because the pattern count matters once two
  // plans have the same value.
  struct Row {
    const char* name;
    Method method;
    Plan greedy, best;
    bool proven;
    ShownSchedule shown;
    bool worth_showing;
    std::string window;
  };
  // The value decides first and the number of patterns only breaks a tie. Eight bars in one
  // pattern are offered in place of eight bars in two, but not the other way round.
  const std::vector<Row> rows = {
      {"A, optimum shown", Method::A, Bars(Method::A, 9), Bars(Method::A, 8), true,
       ShownSchedule::Optimum, true,
       "The Method A schedule costs 12.50 (12.5 %) more than this one."},
      {"B, optimum shown", Method::B, Bars(Method::B, 9), Bars(Method::B, 8), true,
       ShownSchedule::Optimum, true,
       "The Method B schedule buys 10 (12.5 %) more length than this one."},
      {"A, better found, shown", Method::A, Bars(Method::A, 9), Bars(Method::A, 8), false,
       ShownSchedule::Optimum, true,
       "This is the best schedule found: the Method A schedule costs 12.50 (12.5 %) more than "
       "this one; no schedule costs less than 90.00."},
      {"fewer patterns, greedy shown", Method::A, Bars(Method::A, 8, 2), Bars(Method::A, 8), true,
       ShownSchedule::Greedy, true,
       "This schedule is the best possible; the best possible schedule uses 1 pattern instead of "
       "2."},
      {"fewer patterns, optimum shown", Method::A, Bars(Method::A, 8, 3), Bars(Method::A, 8, 2),
       true, ShownSchedule::Optimum, true,
       "This schedule is the best possible; the Method A schedule uses 3 patterns instead of 2."},
      {"more patterns, same value", Method::A, Bars(Method::A, 8), Bars(Method::A, 8, 2), true,
       ShownSchedule::Greedy, false, "This schedule is the best possible."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The bound of 90 is the same for every row and shows only in the unproven one, as "no
    // schedule costs less than 90.00". The stop reason is left at its default.
    const Optimum optimum{row.best, row.proven, 90};
    EXPECT_EQ(WindowVerdict(kProblem, row.method, row.greedy, optimum, row.shown), row.window);
    // This answer does not depend on which plan is shown, so it takes no `shown` argument.
    EXPECT_EQ(OptimumWorthShowing(kProblem, row.method, row.greedy, optimum), row.worth_showing);
  }
}

}  // namespace
}  // namespace tresvane
