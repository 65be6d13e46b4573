#pragma once

// The pricing step of the column generation: the pattern of one stock length whose pieces are
// worth most at the given prices per piece (the duals of the covering rows).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

struct PricedPattern {
  Pattern pattern;     // the most valuable pattern found (counts within the quantities)
  double value = 0;    // its worth: sum of worth(i)·c(i)
  double bound = 0;    // no pattern of this stock is worth more (equals value when exact)
  bool exact = false;  // the search ran to its end
  // Other patterns the search met that are worth more than the threshold it was given, most
  // valuable first: more columns for one round of the relaxation.
  std::vector<Pattern> more;
};

// The most patterns besides the best that one search per stock row hands back.
constexpr std::size_t MaxMorePatterns = 8;

// The cuts from `from` on that are worth anything, most worth per unit of width first.
std::vector<std::size_t> ByWorthPerWidth(const IntegerJob& job, const std::vector<double>& worth,
                                         std::size_t from = 0);

// The continuous knapsack of the cuts in `order` (as ByWorthPerWidth sorts them) in `room`: no
// counts of them within their quantities add more worth.
double ContinuousBound(const IntegerJob& job, const std::vector<double>& worth,
                       std::span<const std::size_t> order, std::int64_t room);

// A depth-first search over the counts, most valuable piece per length first, cut short by the
// bound of the continuous knapsack of what is left; with four cutting lengths at most this is
// far cheaper than a table over every hundredth of the bar. Gives up when the effort runs out,
// with the bound of the continuous knapsack.
// Where a pattern worth more than `enough` is found, the search ends with it (not exact).
PricedPattern PriceStock(const IntegerJob& job, int stock, const std::vector<double>& worth,
                         Effort& effort, double enough = std::numeric_limits<double>::infinity());

// The most valuable pattern of every stock row at once (indexed as IntegerJob::stock). Where the
// longest bar in steps of the common divisor of the pieces' widths, times the pieces split in
// powers of two, is a modest table, one table over the bar's length answers every row exactly;
// otherwise each row is searched as PriceStock does.
// Per stock row, `enough` (none when empty) ends a search as in PriceStock. With `several`, the
// first, short search of each row also hands back in `more` the other patterns it met worth
// more than `enough`.
std::vector<PricedPattern> PriceEveryStock(const IntegerJob& job, const std::vector<double>& worth,
                                           Effort& effort, const std::vector<double>& enough = {},
                                           bool several = false);

}  // namespace tresvane::optimum
