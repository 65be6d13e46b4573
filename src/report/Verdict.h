#pragma once

// The optimum in words, beside the greedy schedule: how much the schedule leaves on the table.

#include <string>
#include <vector>

#include "model/OptimumResult.h"
#include "model/Plan.h"

namespace tresvane {

// The figure of a schedule under the method: its cost with two decimals (Method A), its length
// bought as the entries write lengths (Method B).
std::string ValueText(Method method, double value);

// The lines the batch solver prints after the greedy figures:
//   "Best possible: <figure>", or "Best found: <figure>" and "Lower bound: <figure>";
//   then "This schedule: <amount> (<percent> %) more" or "This schedule is the best possible.".
std::vector<std::string> BatchVerdictLines(const Problem& problem, Method method,
                                           const Plan& greedy, const Optimum& optimum);

// The one line under the greedy plan in the report window, for instance
// "Best possible: 16585.04 — this schedule costs 1908.46 (11.5 %) more." (UTF-8).
std::string WindowVerdict(const Problem& problem, Method method, const Plan& greedy,
                          const Optimum& optimum);

}  // namespace tresvane
