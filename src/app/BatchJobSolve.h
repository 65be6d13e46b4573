#pragma once

// The solve of a job file in the command-line solver: the plan it prints and writes, of each of
// its materials.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/BatchArguments.h"
#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"

namespace tresvane {

// The time a job's solve has. The limit holds the whole run from `started` on: what came before
// the solve (reading and checking the job), and the figures and the outputs of `options` still to
// come after it, for which the search's safety stop leaves time. The outputs cover every material
// of the order: each material's search leaves time for those of all `materials`.
struct BatchTime {
  std::chrono::milliseconds limit{0};
  std::chrono::steady_clock::time_point started;
  BatchOptions options;
  std::size_t materials = 1;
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

// The plan of every material, or why the search of the first that failed did: its cause, led by
// the material's name in an order of materials ("Frame 70 white: out of memory").
struct BatchOrderSolve {
  std::optional<OrderPlan> plan;
  std::string failure;
};

// Each material's job (JobOfMaterial) searched as SolveJobForBatch does, side by side
// (optimum/SideBySide.h), all within the one time: the same order and limit give the same plans
// as each material's job alone.
BatchOrderSolve SolveOrderForBatch(const Order& order, const BatchTime& time,
                                   const JobSearch& search = SearchJobForBatch);

}  // namespace tresvane
