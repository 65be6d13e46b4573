#pragma once

// The optimum in words, beside the greedy schedule: how much the schedule leaves on the table.

#include <cstdint>
#include <string>
#include <vector>

#include "model/OptimumResult.h"
#include "model/Plan.h"

namespace tresvane {

// The figure of a schedule under the method: its cost with two decimals (Method A), its length
// bought as the entries write lengths (Method B).
std::string ValueText(Method method, double value);

// Whether the optimum's plan is worth showing in place of the greedy one: it costs less (buys
// less length), or it has the same value and fewer patterns.
bool OptimumWorthShowing(const Problem& problem, Method method, const Plan& greedy,
                         const Optimum& optimum);

// The lines the batch solver prints after the greedy figures:
//   "Best possible: <figure>", or "Best found: <figure>" and "Lower bound: <figure>" (with
//   " (stopped at the time limit)" when the safety stop ended the search);
//   then "This schedule: <amount> (<percent> %) more" or "This schedule is the best possible.".
std::vector<std::string> BatchVerdictLines(const Problem& problem, Method method,
                                           const Plan& greedy, const Optimum& optimum);

// Which of the two schedules the report window draws above its verdict.
enum class ShownSchedule : std::uint8_t { Greedy, Optimum };

// The one line above the plan in the report window (UTF-8). Of the greedy plan, for instance
// "Best possible: 16585.04 — this schedule costs 1908.46 (11.5 %) more."; of the optimum's,
// "The Method A schedule costs 1908.46 (11.5 %) more than this one.".
std::string WindowVerdict(const Problem& problem, Method method, const Plan& greedy,
                          const Optimum& optimum, ShownSchedule shown = ShownSchedule::Greedy);

}  // namespace tresvane
