#pragma once

// Every maximal pattern of a job: no piece still asked for fits into what a bar leaves.

#include <cstddef>
#include <optional>
#include <vector>

#include "optimum/Deadline.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// Counts never exceed the quantities asked. Nothing when there are more than `limit` of them, or
// the deadline passes first.
std::optional<std::vector<Pattern>> ListMaximalPatterns(const IntegerJob& job, std::size_t limit,
                                                        const Deadline& deadline);

}  // namespace tresvane::optimum
