#pragma once

// The exact fallback of the pattern search under a saw cut. For every cutting row k it keeps the
// fewest pieces of rows k..last, within their count ranges, whose lengths add up to each sum from
// 0 to the bar's length. With a saw cut of width w, n pieces of total length s fit a bar of
// length L when s + (n - 1) * w <= L, so a sum fits exactly when its fewest pieces do: the
// largest sum that fits leaves the least remainder, where without a cut the reachable sums alone
// decide. Time and memory grow with the bar's length in steps of the common divisor of the
// piece lengths: a 32-bit count per step and row, about 160 MB for four rows in a bar of
// 99999.99 whose lengths have no common divisor, so the pattern search builds them only up to a
// bound of memory (see BytesFor).

#include <array>
#include <cstdint>
#include <vector>

#include "solver/PatternEnumeration.h"
#include "solver/WholeRanges.h"

namespace tresvane::patterns {

class FewestPieceSums {
 public:
  // Whether the counts kept answer `r`: the same rows and cut, a bar no longer (see
  // ServeSameSums).
  bool Serve(const WholeRanges& r) const { return built_ && ServeSameSums(for_, r); }

  // The bytes that the counts for the ranges of `r` take.
  static std::int64_t BytesFor(const WholeRanges& r);

  // Builds the counts for the ranges of `r`, whose saw cut is positive.
  void Build(const WholeRanges& r);

  // The vector the enumeration keeps for `r`, which the counts must serve: the largest sum whose
  // fewest pieces fit gives the least remainder; then, row by row, the largest count with which
  // the later rows complete that sum in pieces few enough to fit, which is the first such vector
  // in enumeration order.
  KeptVector Search(const WholeRanges& r) const;

 private:
  // Above every real count (fewer than 4 * 2^24 pieces in a bar) and below 2^32 with all the
  // counts of a vector added to it, so the shifts need no test for it.
  static constexpr std::uint32_t kUnreached = 1u << 31;

  std::uint32_t Fewest(int k, std::int64_t steps) const {
    return rows_[static_cast<std::size_t>(k)][static_cast<std::size_t>(steps)];
  }
  bool Fits(std::int64_t steps, std::uint32_t pieces, const WholeRanges& r) const;
  void AddRow(std::uint32_t* fewest, std::int64_t& high, std::int64_t cut, std::int64_t lower,
              std::int64_t upper) const;
  template <bool keep>
  void Shift(std::uint32_t* fewest, std::int64_t shift, std::uint32_t pieces,
             std::int64_t high) const;

  bool built_ = false;
  WholeRanges for_;
  std::int64_t step_ = 1;  // the common divisor of the lengths: sums are kept in its steps
  std::int64_t top_ = 0;   // the bar in steps
  std::array<std::vector<std::uint32_t>, MaxCuttingLengths> rows_;
};

// The counts of the last search of this thread: the six bars of a step share the cutting rows,
// and counts built for the longest bar serve every shorter one.
FewestPieceSums& LastFewestPieceSums();

}  // namespace tresvane::patterns
