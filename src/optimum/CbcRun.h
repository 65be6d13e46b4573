#pragma once

// One Cbc branch-and-bound run as this library uses it: silent, bounded by nodes and simplex
// iterations, stopped from inside the search by a safety stop.

#include <CbcModel.hpp>
#include <ClpSimplex.hpp>
#include <OsiClpSolverInterface.hpp>

#include "optimum/Effort.h"

namespace tresvane::optimum {

// Runs branch and bound on `model` (made from a loaded solver whose objective values are whole
// numbers), with the given first incumbent (may be null) of the given objective value, for at
// most `nodes` nodes and about `iterations` simplex iterations. Returns the value of the linear
// relaxation at the root (0 when it was not solved): a bound that holds however early the run
// was stopped. The run also ends once it holds a solution of value `enough` or less. Where the
// objective is the job's value, `value_step` is what one unit of it is worth in hundredths, and
// each better solution is told to the effort's progress.
double RunCbc(CbcModel& model, const double* start, double start_value, Effort& effort, int nodes,
              int iterations, double enough = -COIN_DBL_MAX, std::int64_t value_step = 0);

// The nodes of the budget for a model of this many columns, a `share` of them.
int NodesFor(const SearchBudget& budget, int columns, int share = 1);

// A solver interface whose messages are silenced.
void SilenceSolver(OsiClpSolverInterface& solver);

// The solver's initial solve leaves the process's Ctrl+C alone, as solves on several threads
// at once need.
void LeaveInterruptAlone(OsiClpSolverInterface& solver);

// Ends every simplex solve of `lp` (and of its copies) at the effort's safety stop, asked after
// each iteration: one solve of a large master takes seconds. The effort must outlive `lp`. A solve
// so ended has status 5 (stopped by an event).
void StopAtSafetyStop(ClpSimplex& lp, Effort& effort);

}  // namespace tresvane::optimum
