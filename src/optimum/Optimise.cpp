#include "optimum/Optimise.h"

#include <algorithm>

#include "model/PlanAsJob.h"
#include "optimum/JobOptimise.h"

namespace tresvane {

namespace {

// JobPlanOfPlan keeps every step of the plan as it is: each on a row of the problem, with one
// count per cutting row. A plan it would have to mend is no start.
bool ConvertsAsItIs(const Problem& problem, const Plan& plan) {
  return std::all_of(plan.steps.begin(), plan.steps.end(), [&](const PlanStep& step) {
    return step.standard_row >= 1 &&
           static_cast<std::size_t>(step.standard_row) <= problem.stock.size() &&
           step.pieces.size() == problem.cuts.size();
  });
}

}  // namespace

Optimum Optimise(const Problem& problem, Method method, const Plan& greedy,
                 const SearchBudget& budget) {
  const bool as_start = ConvertsAsItIs(problem, greedy);
  JobPlan start;
  if (as_start) start = JobPlanOfPlan(problem, greedy);
  const JobPlan best = OptimiseJob(JobOfProblem(problem, method), start, budget);

  Optimum result;
  if (best.status == JobStatus::StockShort) {
    // Some piece fits no bar, or the search found no schedule that cuts every piece: there is
    // none to show, and nothing proven of one.
    result.plan = PlanOfJobPlan(problem, method, {}, greedy);
    result.stopped_by =
        best.stopped_by == StopReason::Proven ? StopReason::WorkLimit : best.stopped_by;
    return result;
  }
  // The greedy plan itself where nothing beats it, with the figures its Find worked out.
  result.plan =
      as_start && best.steps == start.steps ? greedy : PlanOfJobPlan(problem, method, best, greedy);
  result.plan.advanced = false;
  result.proven = best.status == JobStatus::Proven;
  result.lower_bound = best.lower_bound;
  result.stopped_by = best.stopped_by;
  return result;
}

}  // namespace tresvane
