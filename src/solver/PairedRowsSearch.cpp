#include "solver/PairedRowsSearch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tresvane::patterns {

namespace {

// A pair of counts of the last two rows, by the room it takes and the count of the earlier row:
// the later count and the length follow (see PairList).
struct Pair {
  std::int32_t room = 0;
  std::int32_t first = 0;
};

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
    first_ = std::vector<std::int32_t>();
    const int p = r.rows - 2;
    const int q = r.rows - 1;
    for_ = r;
    taken_[0] = r.cut[p] + r.saw;
    taken_[1] = r.cut[q] + r.saw;
    const std::int64_t room = r.length + r.saw;
    std::int64_t count = 0;
    ForEachPair([&](std::int64_t) { ++count; }, most + 1);
    if (count > most) return false;
    // Counted into buckets of rooms, placed bucket by bucket, then each bucket sorted: `first_`
    // holds where each bucket's pairs go, then where they end.
    first_.assign(static_cast<std::size_t>((room >> kBucketBits) + 2), 0);
    ForEachPair(
        [&](std::int64_t taken) { ++first_[static_cast<std::size_t>(taken >> kBucketBits) + 1]; },
        count);
    for (std::size_t b = 1; b < first_.size(); ++b) first_[b] += first_[b - 1];
    pairs_.resize(static_cast<std::size_t>(count));
    ForEachPair(
        [&](std::int64_t taken) {
          const auto at = first_[static_cast<std::size_t>(taken >> kBucketBits)]++;
          pairs_[static_cast<std::size_t>(at)] = {static_cast<std::int32_t>(taken),
                                                  static_cast<std::int32_t>(first_count_)};
        },
        count);
    for (std::size_t b = 0; b < first_.size(); ++b) {
      const auto begin = pairs_.begin() + (b == 0 ? 0 : first_[b - 1]);
      std::sort(begin, pairs_.begin() + first_[b],
                [](const Pair& x, const Pair& y) { return x.room < y.room; });
    }
    // Only the pairs ahead of every pair taking less room are kept: the best taking no more than
    // a room is then the last of them that does.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      if (kept == 0 || Ahead(pairs_[i], pairs_[kept - 1])) pairs_[kept++] = pairs_[i];
    }
    pairs_.resize(kept);
    for (std::size_t b = 0, i = 0; b < first_.size(); ++b) {
      while (i < pairs_.size() && pairs_[i].room >> kBucketBits < static_cast<std::int64_t>(b)) ++i;
      first_[b] = static_cast<std::int32_t>(i);
    }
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

  // The count of the later row and the length of a pair.
  std::int64_t Second(const Pair& a) const {
    return taken_[1] == 0 ? for_.lower[for_.rows - 1] : (a.room - a.first * taken_[0]) / taken_[1];
  }
  std::int64_t LengthOf(const Pair& a) const {
    return a.first * for_.cut[for_.rows - 2] + Second(a) * for_.cut[for_.rows - 1];
  }

  // Of pairs of equal length the one with more pieces of the earlier row is ahead: it comes first
  // in enumeration order (the later count then follows from the length).
  bool Ahead(const Pair& a, const Pair& b) const {
    const std::int64_t la = LengthOf(a);
    const std::int64_t lb = LengthOf(b);
    return la != lb ? la > lb : a.first > b.first;
  }

 private:
  // Rooms of one bucket share all but their last bits.
  static constexpr int kBucketBits = 6;

  // Calls `use` with the room of each pair that fits the bar, at most `most` times, the count of
  // the earlier row in first_count_.
  template <typename Use>
  void ForEachPair(Use use, std::int64_t most) {
    const WholeRanges& r = for_;
    const int p = r.rows - 2;
    const int q = r.rows - 1;
    const std::int64_t room = r.length + r.saw;
    std::int64_t done = 0;
    for (std::int64_t c = r.lower[p]; c <= r.upper[p]; ++c) {
      const std::int64_t left = room - c * taken_[0];
      if (left < 0) break;
      const std::int64_t fit =
          r.cut[q] == 0 ? r.upper[q] : std::min(r.upper[q], FitInRoom(r, q, left));
      first_count_ = c;
      for (std::int64_t d = r.lower[q]; d <= fit; ++d) {
        if (done++ >= most) return;
        use(c * taken_[0] + d * taken_[1]);
      }
    }
  }

  bool built_ = false;
  WholeRanges for_;
  std::array<std::int64_t, 2> taken_{};  // the room a piece of each of the two rows takes
  std::int64_t first_count_ = 0;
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
    if (pair == nullptr || rest - pairs_.LengthOf(*pair) >= best_) return;
    best_ = rest - pairs_.LengthOf(*pair);
    best_counts_ = counts_;
    best_counts_[r_.rows - 2] = pair->first;
    best_counts_[r_.rows - 1] = pairs_.Second(*pair);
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

void ForgetPairs() { LastPairList() = PairList(); }

std::optional<KeptVector> SearchByPairs(const WholeRanges& r, std::int64_t most_pairs) {
  if (r.rows < 3) return std::nullopt;
  PairList& pairs = LastPairList();
  if (!pairs.Serves(r) && !pairs.Build(r, most_pairs)) return std::nullopt;
  return Search(r, pairs, most_pairs).Run();
}

}  // namespace tresvane::patterns
