#pragma once

// The solve of a job file in the command-line solver: the plan it prints and writes.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// The search behind the solve: the best plan of the job within the time limit.
using JobSearch = std::function<JobPlan(const Job&, std::chrono::milliseconds)>;

// The first plan at once, then the search for the best one within the time limit; a valid plan
// however short the limit.
JobPlan SearchJobForBatch(const Job& job, std::chrono::milliseconds time_limit);

// The plan, or why the search failed when something escaped it (CauseOfCurrentException).
struct BatchJobSolve {
  std::optional<JobPlan> plan;
  std::string failure;
};

// Runs the search (SearchJobForBatch unless another is given) behind the solve's barrier.
BatchJobSolve SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit,
                               const JobSearch& search = SearchJobForBatch);

}  // namespace tresvane
