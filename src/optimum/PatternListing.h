#pragma once

// Every maximal pattern of a job: no piece still asked for fits into what a bar leaves.

#include <cstddef>
#include <optional>
#include <vector>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// Counts never exceed the quantities asked. Nothing when there are more than `limit` of them, or
// the effort runs out first.
std::optional<std::vector<Pattern>> ListMaximalPatterns(const IntegerJob& job, std::size_t limit,
                                                        Effort& effort);

// The maximal patterns of stock row s worth at least value(s) + scarcity(s) − slack at the given
// prices per piece (value(s) being what a bar of s costs, in steps; scarcity(s) what a bar on
// hand is worth beyond it, none when empty). Any schedule within `slack` of the
// relaxation's value uses only such patterns, so the integer problem over them decides it.
// Nothing when there are more than `limit`, or the effort runs out first.
std::optional<std::vector<Pattern>> ListPatternsNearPrices(const IntegerJob& job,
                                                           const std::vector<double>& worth,
                                                           const std::vector<double>& scarcity,
                                                           double slack, std::size_t limit,
                                                           Effort& effort);

}  // namespace tresvane::optimum
