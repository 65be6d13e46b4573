#pragma once

// The solve of a job file in the command-line solver: the plan it prints and writes.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/BatchArguments.h"
#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// The time a job's solve has. The limit holds the whole run from `started` on: what came before
// the solve (reading and checking the job), and the figures and the outputs of `options` still to
// come after it, for which the search's safety stop leaves time.
struct BatchTime {
  std::chrono::milliseconds limit{0};
  std::chrono::steady_clock::time_point started;
  BatchOptions options;
};

// The search behind the solve: the best plan of the job within its time.
using JobSearch = std::function<JobPlan(const Job&, const BatchTime&)>;

// The first plan at once, then the search for the best one within the time; a valid plan however
// short the limit.
JobPlan SearchJobForBatch(const Job& job, const BatchTime& time);

// The plan, or why the search failed when something escaped it (CauseOfCurrentException).
struct BatchJobSolve {
  std::optional<JobPlan> plan;
  std::string failure;
};

// Runs the search (SearchJobForBatch unless another is given) behind the solve's barrier.
BatchJobSolve SolveJobForBatch(const Job& job, const BatchTime& time,
                               const JobSearch& search = SearchJobForBatch);

}  // namespace tresvane
