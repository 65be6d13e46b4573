#include "app/BatchJobSolve.h"

#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane {

// The first plan at once, then the search for the best one; the time limit is only the search's
// safety stop: its work limits, in proportion to the time limit, decide where it ends, so that the
// same job and limit give the same plan.
JobPlan SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit) {
  return ImproveFirstPlan(job, FirstPlan(job), JobBudget(time_limit));
}

}  // namespace tresvane
