// The optimum in words: the window's line and the batch solver's lines.

#include <gtest/gtest.h>

#include "report/Verdict.h"

namespace tresvane {
namespace {

// One stock row of length 10 priced 12.5; plans of n bars.
const Problem kProblem{{{10, 12.5f}}, {{5, 4}}, 0};

Plan Bars(Method method, std::int32_t bars) {
  Plan plan;
  plan.method = method;
  plan.steps = {{1, bars, {2}, 0}};
  return plan;
}

TEST(VerdictTest, WindowAndBatchTexts) {
  struct Row {
    const char* name;
    Method method;
    std::int32_t greedy_bars, best_bars;
    bool proven;
    double bound;
    std::string window;
    std::vector<std::string> batch;
  };
  const std::vector<Row> rows = {
      {"A, proven, greedy dearer",
       Method::A,
       9,
       8,
       true,
       100,
       "Best possible: 100.00 \u2014 this schedule costs 12.50 (12.5 %) more.",
       {"Best possible: 100.00", "This schedule: 12.50 (12.5 %) more"}},
      {"B, proven, greedy longer",
       Method::B,
       9,
       8,
       true,
       80,
       "Best possible: 80 bought \u2014 this schedule buys 10 (12.5 %) more length.",
       {"Best possible: 80", "This schedule: 10 (12.5 %) more"}},
      {"proven and equal",
       Method::A,
       8,
       8,
       true,
       100,
       "This schedule is the best possible.",
       {"Best possible: 100.00", "This schedule is the best possible."}},
      {"A at the cap",
       Method::A,
       9,
       8,
       false,
       87.5,
       "Best found: 100.00 \u2014 this schedule costs 12.50 (12.5 %) more; no schedule costs "
       "less than 87.50.",
       {"Best found: 100.00", "Lower bound: 87.50", "This schedule: 12.50 (12.5 %) more"}},
      {"B at the cap, nothing better found",
       Method::B,
       8,
       8,
       false,
       70,
       "Best found: 80 bought; no schedule buys less than 70.",
       {"Best found: 80", "Lower bound: 70", "This schedule: 0 (0.0 %) more"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Plan greedy = Bars(row.method, row.greedy_bars);
    const Optimum optimum{Bars(row.method, row.best_bars), row.proven, row.bound};
    EXPECT_EQ(WindowVerdict(kProblem, row.method, greedy, optimum), row.window);
    EXPECT_EQ(BatchVerdictLines(kProblem, row.method, greedy, optimum), row.batch);
  }
}

}  // namespace
}  // namespace tresvane
