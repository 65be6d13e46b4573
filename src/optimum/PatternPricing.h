#pragma once

// The pricing step of the column generation: the pattern of one stock length whose pieces are
// worth most at the given prices per piece (the duals of the covering rows).

#include <vector>

#include "optimum/Deadline.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

struct PricedPattern {
  Pattern pattern;     // the most valuable pattern found (counts within the quantities)
  double value = 0;    // its worth: sum of worth(i)·c(i)
  double bound = 0;    // no pattern of this stock is worth more (equals value when exact)
  bool exact = false;  // the search ran to its end
};

// A depth-first search over the counts, most valuable piece per length first, cut short by the
// bound of the continuous knapsack of what is left; with four cutting lengths at most this is
// far cheaper than a table over every hundredth of the bar. Gives up at the deadline.
PricedPattern PriceStock(const IntegerJob& job, int stock, const std::vector<double>& worth,
                         const Deadline& deadline);

}  // namespace tresvane::optimum
