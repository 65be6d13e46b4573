#pragma once

// The count ranges of one bar as whole hundredths, and what the integer searches of
// PatternEnumeration.cpp share about them: how many pieces fit, with and without a saw cut, and
// when sums kept for one bar answer another. For those searches only.

#include <algorithm>
#include <array>
#include <cstdint>

#include "solver/PatternEnumeration.h"

namespace tresvane::patterns {

// The ranges as integers; rows that cannot hold a piece get the range [0, 0] (and the length 0
// unless it is whole), and no upper bound exceeds what fits into the bar with its cuts.
struct WholeRanges {
  int rows = 0;
  std::int64_t length = 0;
  std::int64_t saw = 0;  // the saw cut
  std::array<std::int64_t, MaxCuttingLengths> cut{};
  std::array<std::int64_t, MaxCuttingLengths> lower{};
  std::array<std::int64_t, MaxCuttingLengths> upper{};
};

// How many pieces of a row fit into `room` with a cut after each: room is the bar's length plus
// one cut, less a piece and a cut for every piece taken, since the last piece needs no cut.
inline std::int64_t FitInRoom(const WholeRanges& r, int k, std::int64_t room) {
  return room < 0 ? 0 : room / (r.cut[k] + r.saw);
}

// The most pieces of a row that fit into `rest`, at most its upper bound.
inline std::int64_t MostThatFit(const WholeRanges& r, int k, std::int64_t rest) {
  return r.cut[k] == 0 ? 0 : std::min(r.upper[k], rest / r.cut[k]);
}

// The most pieces of a row that fit into `room` with their cuts, at most its upper bound.
inline std::int64_t MostThatFitWithCuts(const WholeRanges& r, int k, std::int64_t room) {
  return r.cut[k] == 0 ? 0 : std::min(r.upper[k], FitInRoom(r, k, room));
}

// A vector found: its remainder and counts.
inline KeptVector Kept(std::int64_t remainder,
                       const std::array<std::int64_t, MaxCuttingLengths>& counts) {
  KeptVector kept;
  kept.found = true;
  kept.remainder = static_cast<float>(remainder);
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    kept.counts[i] = static_cast<std::int32_t>(counts[i]);
  }
  return kept;
}

// Whether sets built for the ranges `built` hold, up to the bar of `r`, exactly the sums of its
// ranges: then the rows and the saw cut are the same and every range cut to what fits into that
// bar is the same. A vector of the longer bar's ranges that leaves them does not fit the shorter
// bar, so it never decides a sum that does.
inline bool ServeSameSums(const WholeRanges& built, const WholeRanges& r) {
  if (r.rows != built.rows || r.saw != built.saw || r.length > built.length) return false;
  for (int k = 0; k < r.rows; ++k) {
    if (r.lower[k] != built.lower[k]) return false;
    if (r.upper[k] == 0 && built.upper[k] == 0) continue;
    if (r.cut[k] != built.cut[k]) return false;
    if (std::min(built.upper[k], FitInRoom(r, k, r.length + r.saw)) != r.upper[k]) return false;
  }
  return true;
}

}  // namespace tresvane::patterns
