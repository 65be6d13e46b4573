#include "optimum/Optimise.h"

#include <algorithm>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"
#include "optimum/IntegerSolve.h"
#include "optimum/JobSearch.h"
#include "optimum/OptimumPlan.h"
#include "optimum/SurplusRemoval.h"

namespace tresvane {

namespace {

using namespace optimum;

double InUserUnits(std::int64_t value) { return static_cast<double>(value) / 100.0; }

// The greedy plan as a start: only a plan that cuts exactly what is asked, on rows the job keeps;
// nothing otherwise.
std::vector<Column> StartOf(const Problem& problem, const IntegerJob& job, const Plan& plan) {
  std::size_t kept = 0;
  for (const PlanStep& step : plan.steps) {
    if (step.pieces.size() != problem.cuts.size()) return {};
    for (const IntegerJob::Stock& stock : job.stock) {
      if (stock.row == step.standard_row - 1) ++kept;
    }
  }
  std::vector<Column> columns = ColumnsOfPlan(job, plan);
  if (kept != plan.steps.size() || columns.size() != plan.steps.size()) return {};
  for (std::size_t i = 0; i < problem.cuts.size(); ++i) {
    const bool asked = std::any_of(job.cuts.begin(), job.cuts.end(), [&](const IntegerJob::Cut& c) {
      return c.row == static_cast<int>(i);
    });
    for (const PlanStep& step : plan.steps) {
      if (!asked && step.pieces[i] != 0) return {};
    }
  }
  if (!CutsExactly(job, columns)) return {};
  return columns;
}

}  // namespace

Optimum Optimise(const Problem& problem, Method method, const Plan& greedy,
                 const SearchBudget& budget) {
  Effort effort(budget);
  const IntegerJob job = MakeIntegerJob(problem, method);
  const std::vector<Column> start = StartOf(problem, job, greedy);
  const bool valid_start = !start.empty() || (job.cuts.empty() && greedy.steps.empty());

  Optimum result;
  result.plan = PlanOfColumns(problem, job, method, greedy, {});
  if (valid_start) result.plan = greedy;
  result.plan.advanced = false;
  if (job.cuts.empty()) {
    // Nothing to cut costs nothing, which nothing beats: the plan without a step.
    result.proven = true;
    result.stopped_by = StopReason::Proven;
    return result;
  }
  result.stopped_by = StopReason::WorkLimit;
  if (job.stock.empty() || !EveryCutFits(job)) return result;

  Search search = SolveJob(job, start, budget.max_listed_patterns, effort);
  if (search.columns.size() > 1 && search.patterns.size() <= MaxPatternsForFewest &&
      !effort.Passed()) {
    search.columns =
        FewestPatterns(job, search.patterns, ValueOf(job, search.columns), search.columns, effort);
  }
  const std::vector<Column> exact = TakeOffSurplus(job, search.columns);
  const std::int64_t value = ValueOf(job, exact);
  const std::int64_t start_value = ValueOf(job, start);
  // At equal cost the schedule with fewer saw set-ups is the better one.
  const bool found = !exact.empty() && CutsExactly(job, exact);
  const bool better =
      found && (start.empty() || value < start_value ||
                (value == start_value && exact.size() < MergeEqualPatterns(start).size()));
  if (better) result.plan = PlanOfColumns(problem, job, method, greedy, exact);
  const bool any = better || !start.empty();
  const std::int64_t best = better ? value : start_value;
  const std::int64_t bound =
      ReachableBound(job, std::max(search.bound_steps * job.step, CapacityBound(job)));
  result.proven = any && best <= bound;
  result.lower_bound = InUserUnits(any ? std::min(bound, best) : bound);
  effort.Passed();  // notes a safety stop that a later part of the search met
  result.stopped_by = result.proven ? StopReason::Proven : effort.Reason();
  return result;
}

}  // namespace tresvane
