#pragma once

// An exact search for bars that hold few pieces, where a residue table may not be certain and
// the fewest pieces of every sum would grow with the bar. The rows before the last two are
// counted down as in the enumeration, and each of their vectors asks for the best count pair of
// the last two that fits beside it (each piece its length and one cut, as in FitInRoom). A few
// questions are answered by trying each count of the earlier row with as many of the later as
// fit; once that has cost more than listing every pair, the pairs are listed by the room they
// take, each paired with the most length of any pair taking no more room. Time and memory grow
// with the pairs and the vectors of the rows before, not with the bar.

#include <cstdint>
#include <optional>

#include "solver/PatternEnumeration.h"
#include "solver/WholeRanges.h"

namespace tresvane::patterns {

// The vector the enumeration keeps for `r` (at least three rows taking part), or nullopt when
// the last two rows have more than `most_pairs` count pairs that fit (eight bytes each) or the rows
// before them more than `most_pairs` vectors to visit. The pairs of the last search are kept per
// thread and served again to a bar no longer with the same last two rows (see the threading rule of
// PatternEnumeration.h).
std::optional<KeptVector> SearchByPairs(const WholeRanges& r, std::int64_t most_pairs);

// Gives back what the pairs of this thread's last search take.
void ForgetPairs();

}  // namespace tresvane::patterns
