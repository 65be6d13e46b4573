/*
 * Translates the search's columns into a plan: each becomes one step, its job indices mapped back
 * to the problem's rows, and the totals are taken last, from the finished steps.
 */
#include "optimum/OptimumPlan.h"

#include "model/Conversions.h"

namespace tresvane {

namespace optimum {

Plan PlanOfColumns(const Problem& problem, const IntegerJob& job, Method method, const Plan& greedy,
                   const std::vector<Column>& columns) {
  Plan plan;
  plan.method = method;
  plan.priced = greedy.priced;
  plan.reference = greedy.reference;
  for (const Column& column : columns) {
    const IntegerJob::Stock& stock = job.stock[static_cast<std::size_t>(column.pattern.stock)];
    PlanStep step;
    step.standard_row = stock.row + 1;
    step.bars = static_cast<std::int32_t>(column.bars);
    // One slot per cut of the problem, so cuts the pattern lacks stay 0.
    step.pieces.assign(problem.cuts.size(), 0);
    for (const auto& [cut, count] : column.pattern.pieces) {
      step.pieces[static_cast<std::size_t>(job.cuts[static_cast<std::size_t>(cut)].row)] =
          static_cast<std::int32_t>(count);
    }
    // Lengths are whole hundredths here: 1250 left over becomes a waste of 12.5.
    const std::int64_t waste = stock.length - PiecesLength(job, column.pattern);
    step.waste = ToFloat(static_cast<double>(waste) / 100.0);
    plan.steps.push_back(std::move(step));
  }
  plan.totals = TotalsOfSteps(problem, method, plan.priced, plan.steps);
  return plan;
}

}  // namespace optimum
}  // namespace tresvane
