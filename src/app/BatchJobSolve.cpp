#include "app/BatchJobSolve.h"

#include "optimum/FirstPlan.h"

namespace tresvane {

JobPlan SolveJobForBatch(const Job& job, std::chrono::milliseconds /*time_limit*/) {
  // OptimiseJob follows the first plan once it is there.
  return FirstPlan(job);
}

}  // namespace tresvane
