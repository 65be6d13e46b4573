#include "app/BatchJobSolve.h"

#include <algorithm>

#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane {

namespace {

double ValueOfPlan(const Job& job, const JobPlan& plan) {
  return job.method == Method::A ? plan.totals.cost : plan.totals.length_used;
}

// Both bounds hold for the job; the search's may be the weaker one when its budget ends before
// its relaxation does, and the plan is proven by whichever it meets.
void KeepStrongerBound(const Job& job, const JobPlan& first, JobPlan& best) {
  if (first.status == JobStatus::StockShort || best.status == JobStatus::StockShort) return;
  best.lower_bound = std::max(best.lower_bound, first.lower_bound);
  if (JobHundredths(ValueOfPlan(job, best)) <= JobHundredths(best.lower_bound)) {
    best.status = JobStatus::Proven;
    best.stopped_by = StopReason::Proven;
  }
}

}  // namespace

// The first plan at once, then the search for the best one; the time limit is only the search's
// safety stop, its work limits decide where it ends so that the same job gives the same plan.
JobPlan SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit) {
  const JobPlan first = FirstPlan(job);
  if (first.status == JobStatus::Proven) return first;
  SearchBudget budget;
  budget.time_cap = time_limit;
  JobPlan best = OptimiseJob(job, first, budget);
  KeepStrongerBound(job, first, best);
  return best;
}

}  // namespace tresvane
