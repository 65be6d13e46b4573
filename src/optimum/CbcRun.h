#pragma once

// One Cbc branch-and-cut run as this library uses it: silent, on wall-clock time, stopped by the
// deadline from inside the search.

#include <CbcModel.hpp>
#include <OsiClpSolverInterface.hpp>

#include "optimum/Deadline.h"

namespace tresvane::optimum {

// Runs branch and bound on `model` (made from a loaded solver), with the given first incumbent
// (may be null) of the given objective value. The value step: solutions differ by at least it.
// Returns the value of the linear relaxation at the root (0 when it was not solved): a bound that
// holds however early the run was stopped. Without `cuts` no cut generator runs at the root,
// which keeps a run close to its deadline.
double RunCbc(CbcModel& model, const double* start, double start_value, double step,
              const Deadline& deadline, bool cuts = true);

// A solver interface whose messages are silenced.
void SilenceSolver(OsiClpSolverInterface& solver);

}  // namespace tresvane::optimum
