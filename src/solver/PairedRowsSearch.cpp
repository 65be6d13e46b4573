#include "solver/PairedRowsSearch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tresvane::patterns {

namespace {

// A pair of counts of the last two rows. Of pairs of equal length the one with more pieces of the
// earlier row is ahead: it comes first in enumeration order (the later count then follows from
// the length).
struct Pair {
  std::int32_t room = 0;
  std::int32_t length = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
};

bool Ahead(const Pair& a, const Pair& b) {
  return a.length != b.length ? a.length > b.length : a.first > b.first;
}

class PairList {
 public:
  // Whether the list built answers `r`: the same last two rows and cut, a room no larger, and
  // each range cut to what fits into the bar of `r` the same.
  bool Serves(const WholeRanges& r) const {
    if (!built_ || r.saw != for_.saw || r.rows != for_.rows) return false;
    if (r.length + r.saw > for_.length + for_.saw) return false;
    for (int k = r.rows - 2; k < r.rows; ++k) {
      if (r.cut[k] != for_.cut[k] || r.lower[k] != for_.lower[k]) return false;
      if (std::min(for_.upper[k], FitInRoom(r, k, r.length + r.saw)) != r.upper[k]) return false;
    }
    return true;
  }

  // Lists the pairs of `r` that fit its bar, or returns false when they are more than `most`.
  bool Build(const WholeRanges& r, std::int64_t most) {
    built_ = false;
    pairs_ = std::vector<Pair>();  // nothing of a larger list stays while this one is listed
    const int p = r.rows - 2;
    const int q = r.rows - 1;
    const std::int64_t room = r.length + r.saw;
    std::int64_t count = 0;
    for (std::int64_t c = r.lower[p]; c <= r.upper[p]; ++c) {
      const std::int64_t left = room - c * (r.cut[p] + r.saw);
      if (left < 0) break;
      const std::int64_t fit =
          r.cut[q] == 0 ? r.upper[q] : std::min(r.upper[q], FitInRoom(r, q, left));
      if (fit >= r.lower[q]) count += fit - r.lower[q] + 1;
      if (count > most) return false;
    }
    std::vector<Pair> listed;
    listed.reserve(static_cast<std::size_t>(count));
    for (std::int64_t c = r.lower[p]; c <= r.upper[p]; ++c) {
      const std::int64_t left = room - c * (r.cut[p] + r.saw);
      if (left < 0) break;
      const std::int64_t fit =
          r.cut[q] == 0 ? r.upper[q] : std::min(r.upper[q], FitInRoom(r, q, left));
      for (std::int64_t d = r.lower[q]; d <= fit; ++d) {
        listed.push_back(
            {static_cast<std::int32_t>(c * (r.cut[p] + r.saw) + d * (r.cut[q] + r.saw)),
             static_cast<std::int32_t>(c * r.cut[p] + d * r.cut[q]), static_cast<std::int32_t>(c),
             static_cast<std::int32_t>(d)});
      }
    }
    SortByRoom(listed, room);
    // Only the pairs ahead of every pair taking less room are kept: the best taking no more than
    // a room is then the last of them that does.
    for (const Pair& pair : listed) {
      if (pairs_.empty() || Ahead(pair, pairs_.back())) pairs_.push_back(pair);
    }
    first_.assign(static_cast<std::size_t>((room >> kBucketBits) + 2), 0);
    for (std::size_t b = 0, i = 0; b < first_.size(); ++b) {
      while (i < pairs_.size() && pairs_[i].room >> kBucketBits < static_cast<std::int64_t>(b)) ++i;
      first_[b] = static_cast<std::int32_t>(i);
    }
    for_ = r;
    built_ = true;
    return true;
  }

  // The best pair taking no more than `room`, or nullptr when none does: from the first pair of
  // its bucket on, the pairs that take no more.
  const Pair* Best(std::int64_t room) const {
    if (room < 0) return nullptr;
    const auto bucket = std::min(static_cast<std::size_t>(room >> kBucketBits), first_.size() - 1);
    auto i = static_cast<std::size_t>(first_[bucket]);
    while (i < pairs_.size() && pairs_[i].room <= room) ++i;
    return i == 0 ? nullptr : &pairs_[i - 1];
  }

 private:
  // Rooms of one bucket share all but their last bits.
  static constexpr int kBucketBits = 6;

  // By room: counted into buckets, then each bucket sorted.
  static void SortByRoom(std::vector<Pair>& pairs, std::int64_t room) {
    std::vector<std::int32_t> start(static_cast<std::size_t>((room >> kBucketBits) + 2), 0);
    for (const Pair& pair : pairs) ++start[static_cast<std::size_t>(pair.room >> kBucketBits) + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    std::vector<Pair> sorted(pairs.size());
    std::vector<std::int32_t> next(start.begin(), start.end() - 1);
    for (const Pair& pair : pairs) {
      sorted[static_cast<std::size_t>(next[static_cast<std::size_t>(pair.room >> kBucketBits)]++)] =
          pair;
    }
    for (std::size_t b = 0; b + 1 < start.size(); ++b) {
      std::sort(sorted.begin() + start[b], sorted.begin() + start[b + 1],
                [](const Pair& a, const Pair& c) { return a.room < c.room; });
    }
    pairs.swap(sorted);
  }

  bool built_ = false;
  WholeRanges for_;
  std::vector<Pair> pairs_;
  std::vector<std::int32_t> first_;  // the first pair of each bucket of rooms
};

// One per thread: the six bars of a step share the cutting rows.
PairList& LastPairList() {
  thread_local PairList list;
  return list;
}

class Search {
 public:
  Search(const WholeRanges& r, const PairList& pairs, std::int64_t budget)
      : r_(r), pairs_(pairs), bound_(r), budget_(budget) {
    best_ = r_.length;
  }

  std::optional<KeptVector> Run() {
    Visit(0, r_.length, r_.length + r_.saw);
    if (failed_) return std::nullopt;
    if (best_ == r_.length) return KeptVector{false, static_cast<float>(r_.length), {}};
    return Kept(best_, best_counts_);
  }

 private:
  // `rest` is what of the bar is not yet in pieces, `room` what the later pieces and their cuts
  // may take (see FitInRoom).
  void Visit(int k, std::int64_t rest, std::int64_t room) {
    if (k == r_.rows - 2) return Complete(rest, room);
    for (std::int64_t c = MostThatFitWithCuts(r_, k, room); c >= r_.lower[k]; --c) {
      if (++visits_ > budget_) {
        failed_ = true;
        return;
      }
      const std::int64_t left = rest - c * r_.cut[k];
      const std::int64_t left_room = room - c * (r_.cut[k] + r_.saw);
      if (left - bound_.MostAdded(k + 1, left_room) >= best_) {
        if (bound_.Falls(k)) break;
        continue;
      }
      counts_[k] = c;
      Visit(k + 1, left, left_room);
      if (failed_ || best_ == 0) return;
    }
  }

  // The best pair beside the counts so far; a later vector of the same remainder comes after.
  void Complete(std::int64_t rest, std::int64_t room) {
    const Pair* pair = pairs_.Best(room);
    if (pair == nullptr || rest - pair->length >= best_) return;
    best_ = rest - pair->length;
    best_counts_ = counts_;
    best_counts_[r_.rows - 2] = pair->first;
    best_counts_[r_.rows - 1] = pair->second;
  }

  const WholeRanges& r_;
  const PairList& pairs_;
  const FillBound bound_;
  const std::int64_t budget_;
  std::int64_t visits_ = 0;
  bool failed_ = false;
  std::int64_t best_ = 0;
  std::array<std::int64_t, MaxCuttingLengths> counts_{};
  std::array<std::int64_t, MaxCuttingLengths> best_counts_{};
};

}  // namespace

std::optional<KeptVector> SearchByPairs(const WholeRanges& r, std::int64_t most_pairs) {
  if (r.rows < 3) return std::nullopt;
  PairList& pairs = LastPairList();
  if (!pairs.Serves(r) && !pairs.Build(r, most_pairs)) return std::nullopt;
  return Search(r, pairs, most_pairs).Run();
}

}  // namespace tresvane::patterns
