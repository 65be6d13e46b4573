#pragma once

// From "at least as many pieces as asked" to exactly as many: surplus pieces come off bars.

#include <vector>

#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// Takes every surplus piece off some bar that holds one; the bars and their cost stay, except a
// bar left with no piece, which is not bought. Bars cut alike are kept together where the
// removal allows: a group gives up whole layers of a piece first, so it splits at most in two.
std::vector<Column> TakeOffSurplus(const IntegerJob& job, std::vector<Column> columns);

// Equal patterns merged into one group, in a fixed order: stock row, then more bars first.
std::vector<Column> MergeEqualPatterns(std::vector<Column> columns);

}  // namespace tresvane::optimum
