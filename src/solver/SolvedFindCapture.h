#pragma once

// Keeps the schedule of a solve pass as a value, beside the report it writes.

#include "model/Plan.h"

namespace tresvane {

// The step of the current Selection: its standard row, bars, pieces of one bar and offcut. Call it
// before the next ChooseNextPattern; ApplySelection changes none of these.
PlanStep CurrentStep();

// The problem as the pass validated and ordered it, and the schedule of the given steps with the
// totals of the method in use.
SolvedFind CaptureSolvedFind(std::vector<PlanStep> steps);

}  // namespace tresvane
