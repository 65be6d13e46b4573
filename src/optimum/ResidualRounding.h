#pragma once

// A good schedule from the linear relaxation: its bars rounded down are kept, and what they leave
// is solved again the same way, until every piece is cut.

#include <vector>

#include "optimum/ColumnGeneration.h"
#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// Starts from `relaxation` (complete or not) of `job`. Each pass keeps the whole bars of the
// relaxation's patterns, or one bar of its largest where none is whole, and generates patterns
// for the pieces left over the bars left on hand. Nothing when the effort runs out first or the
// bars on hand give out; `patterns` gains every pattern generated on the way.
std::vector<Column> RoundResidual(const IntegerJob& job, const Relaxation& relaxation,
                                  std::vector<Pattern>& patterns, Effort& effort);

}  // namespace tresvane::optimum
