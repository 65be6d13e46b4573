#pragma once

// A search beyond the linear bound for jobs of several stock rows: every schedule uses a whole
// number of bars of each row, which the relaxation does not ask. Branching on those counts (at
// most n bars of a row, or at least n + 1), each branch solved again by column generation, raises
// the bound to what whole counts allow and, at a branch whose counts come out whole, looks for a
// schedule with exactly those bars. It is a branch-and-price whose branches are the counts of
// bars, which the pricing takes as one more price per stock row.

#include <cstdint>
#include <vector>

#include "optimum/ColumnGeneration.h"
#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

struct CountSearch {
  std::int64_t bound_steps = 0;  // no schedule is worth less, in steps
  std::vector<Column> columns;   // a better schedule than the incumbent, or nothing
};

// For a job that cuts every piece, from its complete relaxation `root` and the best schedule
// known, `incumbent`. `patterns` gains the patterns generated on the way. The bound is the least
// over the branches still open when the search ends (at the effort's limits or a safety stop), so
// it holds however early it ends; it meets the incumbent's value when the search proves it.
CountSearch SearchStockCounts(const IntegerJob& job, const Relaxation& root,
                              std::vector<Pattern>& patterns, const std::vector<Column>& incumbent,
                              Effort& effort);

}  // namespace tresvane::optimum
