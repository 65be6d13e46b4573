#include "solver/PairedRowsSearch.h"

#include <algorithm>
#include <array>
#include <optional>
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
  // Whether the pairs taken answer `r`: the same last two rows and cut, a room no larger, and
  // each range cut to what fits into the bar of `r` the same.
  bool Serves(const WholeRanges& r) const {
    if (!taken_rows_ || r.saw != for_.saw || r.rows != for_.rows) return false;
    if (r.length + r.saw > for_.length + for_.saw) return false;
    for (int k = r.rows - 2; k < r.rows; ++k) {
      if (r.cut[k] != for_.cut[k] || r.lower[k] != for_.lower[k]) return false;
      if (std::min(for_.upper[k], FitInRoom(r, k, r.length + r.saw)) != r.upper[k]) return false;
    }
    return true;
  }

  // Takes the last two rows of `r`, or returns false when they have more than `most` pairs that
  // fit its bar. The pairs are listed only once looking them up has cost more than listing them.
  bool Take(const WholeRanges& r, std::int64_t most) {
    *this = PairList();  // nothing of a larger list stays while this one is listed
    for_ = r;
    taken_[0] = r.cut[r.rows - 2] + r.saw;
    taken_[1] = r.cut[r.rows - 1] + r.saw;
    count_ = CountPairs(most);
    if (count_ > most) return false;
    taken_rows_ = true;
    return true;
  }

  // The best pair taking no more than `room` (at most the bar's): the longest, and of equal
  // length the one with more pieces of the earlier row, which comes first in enumeration order.
  std::optional<Pair> Best(std::int64_t room) {
    if (room < 0) return std::nullopt;
    if (!built_) {
      lookups_ += for_.upper[for_.rows - 2] - for_.lower[for_.rows - 2] + 1;
      if (lookups_ <= kLookupsPerPair * count_) return Direct(room);
      Build();
    }
    // From the first pair of its bucket on, the pairs that take no more.
    const auto bucket = std::min(static_cast<std::size_t>(room >> kBucketBits), first_.size() - 1);
    auto i = static_cast<std::size_t>(first_[bucket]);
    while (i < pairs_.size() && pairs_[i].room <= room) ++i;
    if (i == 0) return std::nullopt;
    return pairs_[i - 1];
  }

  // The count of the later row and the length of a pair.
  std::int64_t Second(const Pair& a) const {
    return taken_[1] == 0 ? for_.lower[for_.rows - 1] : (a.room - a.first * taken_[0]) / taken_[1];
  }
  std::int64_t LengthOf(const Pair& a) const {
    return a.first * for_.cut[for_.rows - 2] + Second(a) * for_.cut[for_.rows - 1];
  }

  // Of pairs of equal length (la, lb) the one with more pieces of the earlier row is ahead: it
  // comes first in enumeration order (the later count then follows from the length).
  static bool Ahead(std::int64_t la, const Pair& a, std::int64_t lb, const Pair& b) {
    return la != lb ? la > lb : a.first > b.first;
  }

 private:
  // Rooms of one bucket share all but their last bits.
  static constexpr int kBucketBits = 6;
  // What a lookup of one count of the earlier row costs against listing one pair, about.
  static constexpr std::int64_t kLookupsPerPair = 8;

  // Lists the pairs taken by the room they take, keeping only those ahead of every pair taking
  // less room: the best taking no more than a room is then the last of them that does.
  void Build() {
    const std::int64_t room = for_.length + for_.saw;
    const std::int64_t count = count_;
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
    std::int64_t kept_length = 0;  // of the last pair kept
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      const std::int64_t length = LengthOf(pairs_[i]);
      if (kept == 0 || Ahead(length, pairs_[i], kept_length, pairs_[kept - 1])) {
        pairs_[kept++] = pairs_[i];
        kept_length = length;
      }
    }
    pairs_.resize(kept);
    for (std::size_t b = 0, i = 0; b < first_.size(); ++b) {
      while (i < pairs_.size() && pairs_[i].room >> kBucketBits < static_cast<std::int64_t>(b)) ++i;
      first_[b] = static_cast<std::int32_t>(i);
    }
    built_ = true;
  }

  // The best pair taking no more than `room`: each count of the earlier row with as many of the
  // later as fit beside it.
  std::optional<Pair> Direct(std::int64_t room) const {
    const WholeRanges& r = for_;
    const int p = r.rows - 2;
    const int q = r.rows - 1;
    std::optional<Pair> best;
    std::int64_t best_length = -1;
    for (std::int64_t c = r.lower[p]; c <= r.upper[p]; ++c) {
      const std::int64_t left = room - c * taken_[0];
      if (left < 0) break;
      const std::int64_t d = taken_[1] == 0 ? r.upper[q] : std::min(r.upper[q], left / taken_[1]);
      if (d < r.lower[q]) continue;
      const std::int64_t length = c * r.cut[p] + d * r.cut[q];
      if (length >= best_length) {
        best_length = length;
        best = Pair{static_cast<std::int32_t>(c * taken_[0] + d * taken_[1]),
                    static_cast<std::int32_t>(c)};
      }
    }
    return best;
  }

  // The pairs that fit the bar, counted up to one past `most`.
  std::int64_t CountPairs(std::int64_t most) const {
    const WholeRanges& r = for_;
    const int p = r.rows - 2;
    const int q = r.rows - 1;
    const std::int64_t room = r.length + r.saw;
    std::int64_t count = 0;
    for (std::int64_t c = r.lower[p]; c <= r.upper[p] && count <= most; ++c) {
      const std::int64_t left = room - c * taken_[0];
      if (left < 0) break;
      const std::int64_t fit =
          r.cut[q] == 0 ? r.upper[q] : std::min(r.upper[q], FitInRoom(r, q, left));
      count += std::max<std::int64_t>(0, fit - r.lower[q] + 1);
    }
    return std::min(count, most + 1);
  }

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

  bool taken_rows_ = false;
  bool built_ = false;
  std::int64_t count_ = 0;    // the pairs that fit the bar
  std::int64_t lookups_ = 0;  // counts of the earlier row looked at directly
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
  Search(const WholeRanges& r, PairList& pairs, std::int64_t budget)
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
    const std::optional<Pair> pair = pairs_.Best(room);
    if (!pair || rest - pairs_.LengthOf(*pair) >= best_) return;
    best_ = rest - pairs_.LengthOf(*pair);
    best_counts_ = counts_;
    best_counts_[r_.rows - 2] = pair->first;
    best_counts_[r_.rows - 1] = pairs_.Second(*pair);
  }

  const WholeRanges& r_;
  PairList& pairs_;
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
  if (!pairs.Serves(r) && !pairs.Take(r, most_pairs)) return std::nullopt;
  return Search(r, pairs, most_pairs).Run();
}

}  // namespace tresvane::patterns
