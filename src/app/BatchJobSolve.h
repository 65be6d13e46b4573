#pragma once

// The solve of a job file in the command-line solver: the plan it prints and writes.

#include <chrono>

#include "app/BatchArguments.h"
#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// The best plan of the job found within the time limit; a valid plan however short the limit.
// The limit holds the whole run from `started` on: what came before the solve (reading and
// checking the job), and the figures and the outputs of `options` still to come after it, for
// which the search's safety stop leaves time.
JobPlan SolveJobForBatch(const Job& job, std::chrono::milliseconds time_limit,
                         std::chrono::steady_clock::time_point started,
                         const BatchOptions& options);

}  // namespace tresvane
