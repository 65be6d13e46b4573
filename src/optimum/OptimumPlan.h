#pragma once

// A schedule of whole-number columns as a Plan, with the footer's totals.

#include <vector>

#include "model/Plan.h"
#include "optimum/IntegerJob.h"

namespace tresvane {

// The totals of the report's footer for these steps, computed step after step the way a Find
// adds them (every figure rounded to two decimals right after it is computed, the money waste
// of a bar being its offcut times its price per unit length). `priced`: Method A, or every
// standard length has a price.
PlanTotals TotalsOfSteps(const Problem& problem, Method method, bool priced,
                         const std::vector<PlanStep>& steps);

namespace optimum {

// One step per column, in the columns' order; method, priced and reference as in `greedy`.
Plan PlanOfColumns(const Problem& problem, const IntegerJob& job, Method method, const Plan& greedy,
                   const std::vector<Column>& columns);

}  // namespace optimum
}  // namespace tresvane
