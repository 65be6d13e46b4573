/*
 * Walks the steps once, rejecting any bar that breaks a rule and adding up the pieces cut per row,
 * then compares those sums with the quantities asked and the stored totals with recomputed ones.
 * The first broken rule ends the check with a message. A plan with no steps passes only if every
 * quantity is zero and its totals agree.
 */
#include "ScheduleChecks.h"

#include <cmath>
#include <cstdint>

#include "model/Conversions.h"

namespace tresvane::testing {

namespace {
std::int64_t H(float x) { return Hundredths(x); }
}  // namespace

::testing::AssertionResult IsValidSchedule(const Problem& problem, const Plan& plan) {
  std::vector<std::int64_t> cut(problem.cuts.size(), 0);
  for (std::size_t n = 0; n < plan.steps.size(); ++n) {
    const PlanStep& step = plan.steps[n];
    if (step.standard_row < 1 || step.standard_row > static_cast<int>(problem.stock.size())) {
      return ::testing::AssertionFailure() << "step " << n << ": no standard row";
    }
    // The size must match before the loop below indexes pieces by cut row.
    if (step.bars < 1 || step.pieces.size() != problem.cuts.size()) {
      return ::testing::AssertionFailure() << "step " << n << ": no bars or wrong piece rows";
    }
    std::int64_t used = 0, pieces = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (step.pieces[i] < 0) return ::testing::AssertionFailure() << "negative count";
      used += step.pieces[i] * H(problem.cuts[i].Length);
      pieces += step.pieces[i];
      cut[i] += static_cast<std::int64_t>(step.pieces[i]) * step.bars;
    }
    const std::int64_t length =
        H(problem.stock[static_cast<std::size_t>(step.standard_row - 1)].Length);
    // Three pieces of 3.3 in a bar of 10 with saw cut 0.05 need 990 + 2 * 5 = 1000 hundredths and
    // fit; 0.06 gives 1002 and fails.
    if (pieces == 0 || used + (pieces - 1) * H(problem.saw_cut) > length) {
      return ::testing::AssertionFailure() << "step " << n << ": pattern does not fit its bar";
    }
    // Waste leaves the saw cuts in: here 1000 - 990 = 10 hundredths.
    if (H(step.waste) != length - used) {
      return ::testing::AssertionFailure() << "step " << n << ": waste " << step.waste;
    }
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    // Surplus pieces fail just as missing ones do.
    if (cut[i] != problem.cuts[i].Quantity) {
      return ::testing::AssertionFailure()
             << "row " << i + 1 << ": " << cut[i] << " cut of " << problem.cuts[i].Quantity;
    }
  }
  const PlanTotals totals = TotalsOfSteps(problem, plan.method, plan.priced, plan.steps);
  if (!(totals == plan.totals)) {
    return ::testing::AssertionFailure() << "totals differ from the steps' totals";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tresvane::testing
