#pragma once

// The integer problem over a set of patterns, solved with Cbc: how many bars of each pattern, at
// least as many pieces as asked, least value.

#include <vector>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

struct IntegerSolution {
  std::vector<Column> columns;  // empty when no schedule was found over the patterns
  std::int64_t value = 0;       // of the columns, in the job's units (not steps)
  double bound = 0;             // no schedule over these patterns is worth less, in steps
  bool finished = false;        // the search over these patterns ran to its end
};

// `start`, a schedule whose patterns are among `patterns`, is the first incumbent. Stops at the
// budget's nodes and iterations, or a safety stop, with the best schedule found; also once it
// finds one worth `known_bound` steps, a bound proven elsewhere.
IntegerSolution SolveOverPatterns(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                  const std::vector<Column>& start, Effort& effort,
                                  std::int64_t known_bound = 0);

// At the value `value` (in the job's units) or less, the schedule over `patterns` that uses the
// fewest different patterns, starting from `start`; `start` itself when no better is found
// within a small share of the budget.
std::vector<Column> FewestPatterns(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                   std::int64_t value, const std::vector<Column>& start,
                                   Effort& effort);

}  // namespace tresvane::optimum
