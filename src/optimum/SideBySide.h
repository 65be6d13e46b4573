#pragma once

// Runs the searches of an order's materials side by side on the machine's cores: an order of six
// materials takes little more than its slowest material alone. Each search is a job's own and
// deterministic by its work limits, so running them together changes no plan.

#include <cstddef>
#include <functional>
#include <vector>

#include "model/JobPlan.h"

namespace tresvane {

// solve(0) … solve(count - 1), at most as many at once as the machine has cores (at least one),
// the plans in the order of their indices. Whatever a solve throws is thrown again once every
// solve has ended (the first in index order); the other plans are then lost.
std::vector<JobPlan> SolveSideBySide(std::size_t count,
                                     const std::function<JobPlan(std::size_t)>& solve);

}  // namespace tresvane
