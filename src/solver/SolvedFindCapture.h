#pragma once

// Keeps the schedule of a solve pass as a value, beside the report it writes.

#include "model/Plan.h"

namespace tresvane {

// The step the current Selection is about to apply: its standard row, bars, pieces of one bar and
// offcut. Call it before ApplySelection, which takes the pieces off the quantities.
PlanStep CurrentStep();

// The problem as the pass validated and ordered it, and the schedule of the given steps with the
// totals of the method in use.
SolvedFind CaptureSolvedFind(std::vector<PlanStep> steps);

}  // namespace tresvane
