#pragma once

// The search behind FindBestPattern: which count vector one bar keeps. The plain enumeration runs
// row 1 outermost, every count from its upper bound down to its lower bound, and keeps the first
// vector that fits the bar and whose remainder is strictly smaller than the best so far (which
// starts at the bar's length). With a saw cut of width k, n pieces of total length s fit a bar
// of length L when s + (n - 1) * k <= L (the last piece may end at the bar's end), and the
// remainder is L - s: the cuts are waste too. Without a cut a vector fits when its remainder is
// not negative. Every search here keeps exactly that vector; they differ only in how much
// of the enumeration they can skip, so none of them grows with the product of the count ranges
// where it matters.
//
// Index 0 of every array is cutting row 1.

#include <array>
#include <cstdint>
#include <optional>

#include "model/State.h"

namespace tresvane::patterns {

// The count ranges of one bar, in the hundredths that FindBestPattern normalises to.
struct CountRanges {
  float length = 0;  // the bar
  int rows = 0;      // cutting rows taking part (CuttingCount); the others hold no piece
  std::array<float, MaxCuttingLengths> cut{};  // piece lengths of the rows taking part
  std::array<std::int32_t, MaxCuttingLengths> lower{};
  std::array<std::int32_t, MaxCuttingLengths> upper{};
  float saw_cut = 0;  // width of one cut; 0 takes no material
  friend bool operator==(const CountRanges&, const CountRanges&) = default;
};

// The vector kept, or found == false when no vector with a piece fits with a remainder below the
// bar's length: then the counts are 0 and the remainder is the bar's length.
struct KeptVector {
  bool found = false;
  float remainder = 0;
  std::array<std::int32_t, MaxCuttingLengths> counts{};
  friend bool operator==(const KeptVector&, const KeptVector&) = default;
};

// The ranges of a bar against the remaining quantities. A row's upper bound is how many of its
// pieces fit into the bar with their cuts (the largest c with c * l + (c - 1) * saw_cut <= length),
// at most its quantity; a row whose length is not positive holds none. The first row with a
// positive quantity has the lower bound 1, so every vector holds a piece of the longest length
// still needed. Rows from `rows` on take part with the count 0 only. A saw cut that is not
// positive is none.
CountRanges MakeCountRanges(float length, const std::array<float, MaxCuttingLengths>& cut,
                            const std::array<std::int32_t, MaxCuttingLengths>& quantity, int rows,
                            float saw_cut = 0);

// True when the bar and every piece that can go into it are whole numbers from 1 to 2^24 - 1,
// and the saw cut is 0 or such a number: then every remainder is an exact integer and the
// integer searches below apply.
bool IsWholeHundredths(const CountRanges& ranges);

// Depth first in enumeration order, skipping what cannot be kept: counts that the rest of the
// rows could never bring below the best remainder, remainders that the common divisor of the
// remaining lengths rules out, and everything once nothing strictly smaller is possible. Gives up
// (nullopt) after `visit_budget` visited counts. Values that are not whole hundredths go to
// SearchLiteral.
std::optional<KeptVector> SearchDepthFirst(const CountRanges& ranges, std::int64_t visit_budget);

// Exact in time proportional to the bar's length: the sums that rows k..last can reach are
// built as bit sets (bounded counts by binary splitting), the largest reachable sum gives the
// least remainder, and the counts are then taken row by row, each as large as still completes
// that sum, which is the first such vector in enumeration order. With a saw cut a sum fits or
// not by the number of its pieces, so the sets hold instead the fewest pieces that reach each
// sum (a 32-bit count per hundredth of the bar and row, where the bit sets need one bit): the
// largest sum whose fewest pieces fit gives the least remainder, and each count is taken as
// large as a rest of few enough pieces still completes it. The sets of the last call are read
// again when they hold the same sums (the six bars of a step share the cutting rows). Values
// that are not whole hundredths go to SearchLiteral.
KeptVector SearchReachableSums(const CountRanges& ranges);

// Under a saw cut, exact in time that grows with the room one piece of a base row takes (see
// ResidueSearch.h); nullopt without a saw cut or when no base row suits. Values that are not
// whole hundredths go to SearchLiteral.
std::optional<KeptVector> SearchResidues(const CountRanges& ranges);

// Exact in time that grows with the count pairs of the last two rows and the vectors of the rows
// before them (see PairedRowsSearch.h); nullopt when those are too many or fewer than three rows
// take part. Values that are not whole hundredths go to SearchLiteral.
std::optional<KeptVector> SearchPairs(const CountRanges& ranges);

// The enumeration in its own arithmetic (the remainder subtracted from left to right in double
// and stored as float), skipping only what provably cannot be kept. For bars and pieces that are
// not whole hundredths, which entry validation never lets through; it always ends, though it
// has no bound on its time better than the enumeration's.
KeptVector SearchLiteral(const CountRanges& ranges);

// The search FindBestPattern uses: depth first while that is cheap, then under a saw cut the
// residues of a base row and the pairs of the last two rows, reachable sums when neither answers
// (under a saw cut only while their counts stay within some 24 MB, the whole depth-first search
// past that), the literal enumeration for values that are not whole hundredths. Vectors already
// kept for the same ranges are remembered and served again.
//
// Threading rule: what the searches remember (the kept vectors and the last sum sets) belongs to
// the thread that searches, one store per thread and nothing shared, so another thread can run
// its own searches at the same time without a lock and without touching this thread's store.
KeptVector SearchBestVector(const CountRanges& ranges);

// Forgets the vectors this thread remembered. Find Solution calls it at each click (the batch
// solver runs one click), so a click starts from nothing and its passes share what they find.
void ForgetKeptVectors();

}  // namespace tresvane::patterns
