#include "app/BatchJobSolve.h"

#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane {

// The first plan at once, then the search for the best one; the time limit is only the search's
// safety stop, its work limits decide where it ends so that the same job gives the same plan.
JobPlan SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit) {
  const JobPlan first = FirstPlan(job);
  if (first.status == JobStatus::Proven) return first;
  SearchBudget budget;
  budget.time_cap = time_limit;
  return OptimiseJob(job, first, budget);
}

}  // namespace tresvane
