#include "app/BatchJobSolve.h"

#include "app/BatchFailure.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane {

// The time limit is only the search's safety stop: its work limits, in proportion to the time
// limit, decide where it ends, so that the same job and limit give the same plan.
JobPlan SearchJobForBatch(const Job& job, std::chrono::milliseconds time_limit) {
  return ImproveFirstPlan(job, FirstPlan(job), JobBudget(time_limit));
}

BatchJobSolve SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit,
                               const JobSearch& search) {
  try {
    return {search(job, time_limit), ""};
  } catch (...) {
    return {std::nullopt, CauseOfCurrentException()};
  }
}

}  // namespace tresvane
