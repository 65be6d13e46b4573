#pragma once

// A schedule of whole-number columns as a Plan, with the footer's totals.

#include <vector>

#include "model/Plan.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// One step per column, in the columns' order; method, priced and reference as in `greedy`.
Plan PlanOfColumns(const Problem& problem, const IntegerJob& job, Method method, const Plan& greedy,
                   const std::vector<Column>& columns);

}  // namespace tresvane::optimum
