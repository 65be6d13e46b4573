#pragma once

// The solve of a job file in the command-line solver: the plan it prints and writes.

#include <chrono>

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// The best plan of the job found within the time limit; a valid plan however short the limit.
JobPlan SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit);

}  // namespace tresvane
