#pragma once

// The count ranges of one bar as whole hundredths, and what the integer searches of
// PatternEnumeration.cpp share about them: how many pieces fit, with and without a saw cut, and
// when sums kept for one bar answer another. For those searches only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

// The most that rows k.. can add to the pieces in `room`: without a saw cut all they can hold;
// with one, what the fractional fill of the room gives (rows by yield, each as many as fit, the
// next in part), which no vector of theirs exceeds. With a saw cut a piece of length l takes
// l + saw of the room: the longer the piece, the more of its room is piece.
class FillBound {
 public:
  explicit FillBound(const WholeRanges& r) : r_(r) {
    for (int k = r_.rows - 1; k >= 0; --k) filled_[k] = filled_[k + 1] + r_.upper[k] * r_.cut[k];
    if (r_.saw == 0) return;
    for (int k = 0; k < r_.rows; ++k) {
      auto& order = by_yield_[static_cast<std::size_t>(k)];
      for (int j = k; j < r_.rows; ++j) {
        if (r_.upper[j] > 0) order.push_back(j);
      }
      std::stable_sort(order.begin(), order.end(),
                       [this](int a, int b) { return r_.cut[a] > r_.cut[b]; });
      for (int j = k + 1; j < r_.rows; ++j) {
        if (r_.upper[j] > 0 && r_.cut[j] > r_.cut[k]) falls_[k] = false;
      }
    }
  }

  std::int64_t MostAdded(int k, std::int64_t room) const {
    if (r_.saw == 0 || k >= r_.rows) return filled_[k];
    std::int64_t added = 0;
    for (const int j : by_yield_[static_cast<std::size_t>(k)]) {
      const std::int64_t taken = r_.cut[j] + r_.saw;
      const std::int64_t take = std::min(r_.upper[j], room / taken);
      added += take * r_.cut[j];
      room -= take * taken;
      if (take < r_.upper[j]) {
        added += room * r_.cut[j] / taken;
        break;
      }
    }
    return std::min(added, filled_[k]);
  }

  // Whether no later row yields more than row k, so that a smaller count of row k never leaves
  // less (always without a saw cut).
  bool Falls(int k) const { return falls_[k]; }

  // The most that rows k.. can hold, whatever the room.
  std::int64_t Filled(int k) const { return filled_[k]; }

 private:
  const WholeRanges& r_;
  std::array<std::int64_t, MaxCuttingLengths + 1> filled_{};
  std::array<std::vector<int>, MaxCuttingLengths> by_yield_;
  std::array<bool, MaxCuttingLengths> falls_ = {true, true, true, true};
};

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
