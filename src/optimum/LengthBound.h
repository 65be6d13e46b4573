#pragma once

// A bound from length alone: the bars bought must hold the length of all the pieces.

#include <cstdint>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// The least value, in steps, of bars whose usable lengths add up to the pieces' length, never more
// bars of a row than it has on hand (0 where the bars on hand cannot hold that length). A bar's
// usable length is the most its pieces can fill (saw cut included); this often proves what the
// relaxation cannot when a few long bars hold very many pieces. Exact in whole numbers; the
// linear bound of the same when the search runs out of effort.
std::int64_t LengthBoundSteps(const IntegerJob& job, Effort& effort);

}  // namespace tresvane::optimum
