#include "solver/PatternEnumeration.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "solver/FewestPieceSums.h"
#include "solver/PairedRowsSearch.h"
#include "solver/ResidueSearch.h"
#include "solver/WholeRanges.h"

namespace tresvane::patterns {

namespace {

constexpr double kWholeLimit = 16777216.0;  // 2^24: below it a float holds every whole number

KeptVector NothingKept(const CountRanges& ranges) {
  KeptVector none;
  none.remainder = ranges.length;
  return none;
}

// Whether any vector at all can hold a piece. An empty count range leaves no vector to visit;
// without a needed row the only vector is the one without pieces, which is never kept. A bar or
// a piece that is not finite turns every remainder into infinity or NaN, which is never kept
// either.
bool CanHoldAPiece(const CountRanges& ranges) {
  if (!std::isfinite(ranges.length)) return false;
  bool needed = false;
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    if (i < ranges.rows && !std::isfinite(ranges.cut[i])) return false;
    if (ranges.upper[i] < ranges.lower[i]) return false;
    if (ranges.lower[i] > 0) needed = true;
  }
  return needed;
}

bool IsWhole(double x) { return x >= 1 && x < kWholeLimit && x == std::floor(x); }

// The saw cut a search works with: none unless it is positive.
double SawCut(const CountRanges& ranges) {
  return ranges.saw_cut > 0 ? static_cast<double>(ranges.saw_cut) : 0.0;
}

WholeRanges ToWhole(const CountRanges& ranges) {
  WholeRanges whole;
  whole.rows = std::clamp(ranges.rows, 0, MaxCuttingLengths);
  whole.length = static_cast<std::int64_t>(ranges.length);
  whole.saw = static_cast<std::int64_t>(SawCut(ranges));
  for (int i = 0; i < whole.rows; ++i) {
    // A length that cannot count only needs to be told apart from another for the kept sums.
    if (IsWhole(ranges.cut[i])) whole.cut[i] = static_cast<std::int64_t>(ranges.cut[i]);
    if (ranges.upper[i] <= 0) continue;
    whole.lower[i] = ranges.lower[i];
    whole.upper[i] =
        std::min<std::int64_t>(ranges.upper[i], FitInRoom(whole, i, whole.length + whole.saw));
  }
  return whole;
}

class DepthFirst {
 public:
  DepthFirst(const WholeRanges& r, std::int64_t budget) : r_(r), budget_(budget), bound_(r) {
    // divisor_[k]: the common divisor of the lengths of rows k.. (0 when none can hold a piece),
    // which every sum of theirs is a multiple of.
    for (int k = r_.rows - 1; k >= 0; --k) {
      divisor_[k] = r_.upper[k] > 0 ? std::gcd(divisor_[k + 1], r_.cut[k]) : divisor_[k + 1];
    }
    best_ = r_.length;
    // Every remainder leaves the bar's length modulo the common divisor: nothing goes below.
    least_possible_ = divisor_[0] > 0 ? r_.length % divisor_[0] : r_.length;
    if (r_.saw > 0) {
      least_possible_ = LeastCongruent(r_.length - bound_.MostAdded(0, r_.length + r_.saw),
                                       r_.length, divisor_[0]);
    }
  }

  std::optional<KeptVector> Run() {
    Visit(0, r_.length, r_.length + r_.saw);
    if (gave_up_) return std::nullopt;
    if (best_ == r_.length) return KeptVector{false, static_cast<float>(r_.length), {}};
    return Kept(best_, best_counts_);
  }

 private:
  bool Done() const { return gave_up_ || best_ <= least_possible_; }

  // The least remainder from `low` up that leaves `length` modulo `divisor` (0: none is added).
  static std::int64_t LeastCongruent(std::int64_t low, std::int64_t length, std::int64_t divisor) {
    if (divisor == 0) return length;
    return low + ((length - low) % divisor + divisor) % divisor;
  }

  // `rest` is what of the bar is not yet in pieces, `room` what the later pieces and their cuts
  // may take (see FitInRoom); without a saw cut the two are the same.
  void Visit(int k, std::int64_t rest, std::int64_t room) {
    if (k >= MaxCuttingLengths) return;  // never: rows are at most the table's
    for (std::int64_t c = MostThatFitWithCuts(r_, k, room); c >= r_.lower[k]; --c) {
      if (++visits_ > budget_) {
        gave_up_ = true;
        return;
      }
      const std::int64_t left = rest - c * r_.cut[k];
      const std::int64_t left_room = room - c * (r_.cut[k] + r_.saw);
      // Even the fullest rest of the vector leaves no less: nor does any smaller count, unless
      // a later row yields more of its room than this one.
      const std::int64_t least = left - bound_.MostAdded(k + 1, left_room);
      if (least >= best_) {
        if (bound_.Falls(k)) break;
        continue;
      }
      const std::int64_t divisor = divisor_[k + 1];
      if (r_.saw > 0 ? LeastCongruent(least, left, divisor) >= best_
                     : (divisor > 0 ? left % divisor : left) >= best_) {
        continue;
      }
      counts_[k] = c;
      if (k + 1 == r_.rows) {
        best_ = left;
        best_counts_ = counts_;
      } else {
        Visit(k + 1, left, left_room);
      }
      if (Done()) return;
    }
  }

  const WholeRanges& r_;
  const std::int64_t budget_;
  const FillBound bound_;
  std::int64_t visits_ = 0;
  bool gave_up_ = false;
  std::array<std::int64_t, MaxCuttingLengths + 1> divisor_{};
  std::int64_t best_ = 0;
  std::int64_t least_possible_ = 0;
  std::array<std::int64_t, MaxCuttingLengths> counts_{};
  std::array<std::int64_t, MaxCuttingLengths> best_counts_{};
};

// For every row k the set of sums that rows k..last reach within their ranges, as bits over
// 0..length. The sets of the last search are kept: the six slots of a step share the cutting
// rows and their quantities, and sets built for the longest bar serve every shorter one.
class SumSets {
 public:
  bool Serve(const WholeRanges& r) const { return built_ && ServeSameSums(for_, r); }

  void Build(const WholeRanges& r) {
    for_ = r;
    words_ = static_cast<std::size_t>(r.length / 64 + 1);
    bits_.assign(words_ * static_cast<std::size_t>(r.rows), 0);
    std::int64_t high = 0;  // no sum of the sets built so far is higher
    for (int k = r.rows - 1; k >= 0; --k) {
      std::uint64_t* set = Set(k);
      if (k + 1 < r.rows) {
        std::copy(Set(k + 1), Set(k + 1) + words_, set);
      } else {
        set[0] = 1;  // the empty rest of the vector
      }
      AddRow(set, high, r.cut[k], r.lower[k], r.upper[k]);
      high = std::min(high, r.length);
    }
    built_ = true;
  }

  // The vector kept for `r`, which the sets serve: the largest reachable sum gives the least
  // remainder; then, row by row, the largest count with which the later rows still complete
  // that sum is the first such vector in enumeration order.
  KeptVector Search(const WholeRanges& r) const {
    const std::int64_t largest = HighestUpTo(Set(0), r.length);
    if (largest <= 0) return KeptVector{false, static_cast<float>(r.length), {}};
    std::array<std::int64_t, MaxCuttingLengths> counts{};
    std::int64_t rest = largest;
    for (int k = 0; k < r.rows; ++k) {
      for (std::int64_t c = MostThatFit(r, k, rest); c >= r.lower[k]; --c) {
        const std::int64_t left = rest - c * r.cut[k];
        if (k + 1 < r.rows ? Has(Set(k + 1), left) : left == 0) {
          counts[k] = c;
          rest = left;
          break;
        }
      }
    }
    return Kept(r.length - largest, counts);
  }

 private:
  std::uint64_t* Set(int k) { return bits_.data() + words_ * static_cast<std::size_t>(k); }
  const std::uint64_t* Set(int k) const {
    return bits_.data() + words_ * static_cast<std::size_t>(k);
  }

  static bool Has(const std::uint64_t* set, std::int64_t sum) {
    return (set[sum >> 6] >> (sum & 63)) & 1u;
  }

  // Sums above the bar may sit in the last word; they never move down, and this skips them.
  static std::int64_t HighestUpTo(const std::uint64_t* set, std::int64_t limit) {
    std::size_t w = static_cast<std::size_t>(limit >> 6);
    const unsigned top_bit = static_cast<unsigned>(limit & 63);
    std::uint64_t word = top_bit == 63 ? set[w] : set[w] & ((std::uint64_t{2} << top_bit) - 1);
    for (;;) {
      if (word != 0) return static_cast<std::int64_t>(w * 64 + 63 - std::countl_zero(word));
      if (w == 0) return -1;
      word = set[--w];
    }
  }

  // Adds counts lower..upper of one row to the sums in `set`.
  void AddRow(std::uint64_t* set, std::int64_t& high, std::int64_t cut, std::int64_t lower,
              std::int64_t upper) const {
    // Counts 0..extra as sums of the parts 1, 2, 4, ... and what is left over: every count in
    // the range is the sum of some of the parts, and no other count is.
    std::int64_t extra = upper - lower;
    for (std::int64_t part = 1; extra > 0; part *= 2) {
      const std::int64_t take = std::min(part, extra);
      high += take * cut;
      Shift<true>(set, take * cut, high);
      extra -= take;
    }
    if (lower > 0) {
      high += lower * cut;
      Shift<false>(set, lower * cut, high);
    }
  }

  // set |= set << shift (keep) or set = set << shift, for sums up to `high` after the shift;
  // from the top down, so that every word read still holds the set before the shift.
  template <bool keep>
  void Shift(std::uint64_t* set, std::int64_t shift, std::int64_t high) const {
    if (shift > for_.length) {
      if constexpr (!keep) std::fill(set, set + words_, 0);
      return;
    }
    const std::size_t word_shift = static_cast<std::size_t>(shift >> 6);
    const unsigned bit_shift = static_cast<unsigned>(shift & 63);
    const std::size_t top = static_cast<std::size_t>(std::min(high, for_.length) >> 6);
    if (bit_shift == 0) {
      for (std::size_t w = top + 1; w-- > word_shift;) {
        set[w] = keep ? set[w] | set[w - word_shift] : set[w - word_shift];
      }
    } else {
      for (std::size_t w = top; w > word_shift; --w) {
        const std::uint64_t moved =
            (set[w - word_shift] << bit_shift) | (set[w - word_shift - 1] >> (64 - bit_shift));
        set[w] = keep ? set[w] | moved : moved;
      }
      const std::uint64_t moved = set[0] << bit_shift;
      set[word_shift] = keep ? set[word_shift] | moved : moved;
    }
    if constexpr (!keep) std::fill(set, set + word_shift, 0);
  }

  bool built_ = false;
  WholeRanges for_;
  std::size_t words_ = 0;
  std::vector<std::uint64_t> bits_;
};

// One per thread: the searches of one thread share nothing with another's.
SumSets& LastSumSets() {
  thread_local SumSets sets;
  return sets;
}

// The remainder in the enumeration's own arithmetic: subtracted from left to right in double.
double Subtract(double rest, std::int32_t count, float cut) {
  return rest - static_cast<double>(count) * static_cast<double>(cut);
}

// What the later pieces and their cuts may take after `count` more pieces (see FitInRoom).
double TakeRoom(double room, std::int32_t count, float cut, double saw) {
  return room - static_cast<double>(count) * (static_cast<double>(cut) + saw);
}

class Literal {
 public:
  explicit Literal(const CountRanges& r)
      : r_(r), rows_(std::clamp(r.rows, 0, MaxCuttingLengths)), saw_(SawCut(r)) {
    best_ = r_.length;
  }

  KeptVector Run() {
    // Without a saw cut the room is the remainder, computed alike.
    Visit(0, static_cast<double>(r_.length), static_cast<double>(r_.length) + saw_);
    if (!found_) return NothingKept(r_);
    return KeptVector{true, best_, best_counts_};
  }

 private:
  // The least remainder below this point: every later row at its upper bound. The remainder
  // falls with every count (each rounding step is monotone), so no vector below goes lower.
  float Least(int k, double rest) const {
    for (int j = k; j < rows_; ++j) rest = Subtract(rest, r_.upper[j], r_.cut[j]);
    return static_cast<float>(rest);
  }

  // The largest count of row k in its range that leaves `room` not negative, or lower - 1. The
  // room falls as the count grows, so this is a boundary found by halving.
  std::int32_t MostThatFit(int k, double room) const {
    std::int32_t low = r_.lower[k];
    std::int32_t high = r_.upper[k];
    if (TakeRoom(room, low, r_.cut[k], saw_) < 0) return low - 1;
    while (low < high) {
      const auto mid = static_cast<std::int32_t>(low + (std::int64_t{high} - low + 1) / 2);
      if (TakeRoom(room, mid, r_.cut[k], saw_) >= 0) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    return low;
  }

  // Every value here is a multiple of the smallest float step, so a negative double stays
  // negative as a float: the test on the double decides as the float test would.
  void Visit(int k, double rest, double room) {
    for (std::int32_t c = MostThatFit(k, room); c >= r_.lower[k]; --c) {
      const double left = Subtract(rest, c, r_.cut[k]);
      if (Least(k + 1, left) >= best_) break;
      counts_[k] = c;
      if (k + 1 == rows_) {
        // The largest count that fits leaves the least remainder of this row's range.
        best_ = static_cast<float>(left);
        best_counts_ = counts_;
        found_ = true;
        break;
      }
      Visit(k + 1, left, TakeRoom(room, c, r_.cut[k], saw_));
      if (found_ && best_ <= 0) return;
    }
  }

  const CountRanges& r_;
  const int rows_;
  const double saw_;
  float best_ = 0;
  bool found_ = false;
  std::array<std::int32_t, MaxCuttingLengths> counts_{};
  std::array<std::int32_t, MaxCuttingLengths> best_counts_{};
};

// Visits the depth-first search may spend before it hands over to the reachable sums. A visit
// costs some six times a word of their shifts, so this is about half of what building the sums
// would cost: no bar costs much more than the sums, and the many easy bars cost far less.
constexpr std::int64_t kShortSearch = 20000;

// With a saw cut the sums take a count, not a bit, per hundredth (about a nanosecond each per
// shift, where a word of 64 bits costs about as much), and a visit costs more for its bound: four
// times as many visits.
std::int64_t DepthFirstBudget(const WholeRanges& r) {
  std::int64_t shifts = 0;
  for (int k = 0; k < r.rows; ++k) shifts += std::bit_width(static_cast<std::uint64_t>(r.upper[k]));
  const std::int64_t words = r.saw > 0 ? r.length / 16 + 1 : r.length / 64 + 1;
  return kShortSearch + words * shifts / 12;
}

// Prefix counts and residues the search by residues may visit before the sums take over: about
// what the fewest pieces of every sum cost in a bar of a hundredth of the longest.
constexpr std::int64_t kResidueWork = std::int64_t{1} << 24;

// Count pairs of the last two rows, and vectors of the rows before them, that the search by pairs
// may list and visit: some 24 MB of pairs, sorted in a few tens of milliseconds.
constexpr std::int64_t kMostPairs = std::int64_t{3} << 20;

// What the fewest pieces of every sum may take: with what the rest of a whole run takes, a run
// stays below 50 MB.
constexpr std::int64_t kMostFewestBytes = std::int64_t{24} << 20;

// What a vector that the residues count down costs against a pair listed or looked up.
constexpr double kResidueVisitCost = 32;

// The vectors that the residues count down at most: those of the rows before the first row whose
// quantity does not cap it in the bar.
double ResidueVisits(const WholeRanges& r) {
  double visits = 1;
  for (int k = 0; k < r.rows; ++k) {
    if (r.upper[k] >= FitInRoom(r, k, r.length + r.saw)) break;
    visits *= static_cast<double>(r.upper[k] - r.lower[k] + 1);
  }
  return visits;
}

// The pairs of the last two rows and the vectors of the rows before them, at most.
double PairVisits(const WholeRanges& r) {
  if (r.rows < 3) return std::numeric_limits<double>::infinity();
  double pairs = 1;
  double before = 1;
  for (int k = 0; k < r.rows; ++k) {
    (k < r.rows - 2 ? before : pairs) *= static_cast<double>(r.upper[k] - r.lower[k] + 1);
  }
  return pairs + before;
}

// Whether the sums kept from the last search answer this one.
bool SumsServe(const WholeRanges& r) {
  return r.saw > 0 ? LastFewestPieceSums().Serve(r) : LastSumSets().Serve(r);
}

}  // namespace

CountRanges MakeCountRanges(float length, const std::array<float, MaxCuttingLengths>& cut,
                            const std::array<std::int32_t, MaxCuttingLengths>& quantity, int rows,
                            float saw_cut) {
  CountRanges ranges;
  ranges.length = length;
  ranges.rows = std::clamp(rows, 0, MaxCuttingLengths);
  ranges.saw_cut = saw_cut > 0 ? saw_cut : 0;
  const double saw = SawCut(ranges);
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    std::int32_t fit = 0;
    if (i < ranges.rows) {
      ranges.cut[i] = cut[i];
      if (cut[i] > 0 && std::isfinite(cut[i]) && std::isfinite(length) && std::isfinite(saw)) {
        // c pieces and the c - 1 cuts between them fit when c * (l + saw) <= length + saw.
        const double pieces = saw > 0 ? std::floor((static_cast<double>(length) + saw) /
                                                   (static_cast<double>(cut[i]) + saw))
                                      : std::floor(static_cast<double>(length) / cut[i]);
        fit = pieces < 0 ? -1
              : pieces > std::numeric_limits<std::int32_t>::max()
                  ? std::numeric_limits<std::int32_t>::max()
                  : static_cast<std::int32_t>(pieces);
      }
    }
    ranges.upper[i] = std::min(fit, quantity[i]);
  }
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    if (quantity[i] > 0) {
      ranges.lower[i] = 1;
      break;
    }
  }
  return ranges;
}

bool IsWholeHundredths(const CountRanges& ranges) {
  if (!IsWhole(ranges.length)) return false;
  if (ranges.saw_cut != 0 && !IsWhole(ranges.saw_cut)) return false;
  for (int i = 0; i < std::clamp(ranges.rows, 0, MaxCuttingLengths); ++i) {
    if (ranges.upper[i] > 0 && !IsWhole(ranges.cut[i])) return false;
  }
  return true;
}

std::optional<KeptVector> SearchDepthFirst(const CountRanges& ranges, std::int64_t visit_budget) {
  if (!IsWholeHundredths(ranges)) return SearchLiteral(ranges);
  if (!CanHoldAPiece(ranges)) return NothingKept(ranges);
  const WholeRanges whole = ToWhole(ranges);
  return DepthFirst(whole, visit_budget).Run();
}

namespace {

KeptVector ReachableSums(const WholeRanges& r) {
  if (r.saw > 0) {
    FewestPieceSums& sums = LastFewestPieceSums();
    if (!sums.Serve(r)) {
      ForgetPairs();  // the two of them would take more than a run may
      sums.Build(r);
    }
    return sums.Search(r);
  }
  SumSets& sets = LastSumSets();
  if (!sets.Serve(r)) sets.Build(r);
  return sets.Search(r);
}

// Neighbouring rows of one length that both take part, as one row of both their counts. With a
// saw cut the fill bound cannot tell such rows apart, and the depth-first search would try every
// split of their pieces; one row tries each total once. The first vector in enumeration order
// gives the earlier row as many of the total as it can hold, and so does Split.
class MergedRows {
 public:
  explicit MergedRows(const WholeRanges& r) : original_(r) {
    merged_ = r;
    merged_.rows = 0;
    for (int i = 0; i < r.rows; ++i) {
      const int last = merged_.rows - 1;
      if (last >= 0 && r.upper[i] > 0 && merged_.upper[last] > 0 && r.cut[i] == merged_.cut[last]) {
        merged_.lower[last] += r.lower[i];
        merged_.upper[last] =
            std::min(merged_.upper[last] + r.upper[i], FitInRoom(r, i, r.length + r.saw));
      } else {
        merged_.cut[merged_.rows] = r.cut[i];
        merged_.lower[merged_.rows] = r.lower[i];
        merged_.upper[merged_.rows] = r.upper[i];
        ++merged_.rows;
      }
      into_[i] = merged_.rows - 1;
    }
    for (int k = merged_.rows; k < MaxCuttingLengths; ++k) {
      merged_.cut[k] = merged_.lower[k] = merged_.upper[k] = 0;
    }
  }

  const WholeRanges& Ranges() const { return merged_; }

  // The counts of the original rows: each merged total shared out in row order.
  KeptVector Split(KeptVector kept) const {
    std::array<std::int64_t, MaxCuttingLengths> left{};
    for (int k = 0; k < merged_.rows; ++k) left[k] = kept.counts[k];
    for (int i = 0; i < original_.rows; ++i) {
      const std::int64_t share = std::min(original_.upper[i], left[into_[i]]);
      kept.counts[i] = static_cast<std::int32_t>(share);
      left[into_[i]] -= share;
    }
    return kept;
  }

 private:
  const WholeRanges& original_;
  WholeRanges merged_;
  std::array<int, MaxCuttingLengths> into_{};
};

}  // namespace

KeptVector SearchReachableSums(const CountRanges& ranges) {
  if (!IsWholeHundredths(ranges)) return SearchLiteral(ranges);
  if (!CanHoldAPiece(ranges)) return NothingKept(ranges);
  return ReachableSums(ToWhole(ranges));
}

std::optional<KeptVector> SearchResidues(const CountRanges& ranges) {
  if (!IsWholeHundredths(ranges)) return SearchLiteral(ranges);
  if (!CanHoldAPiece(ranges)) return NothingKept(ranges);
  const WholeRanges whole = ToWhole(ranges);
  if (whole.saw <= 0) return std::nullopt;
  const MergedRows merged(whole);
  auto kept = SearchByResidues(merged.Ranges(), std::numeric_limits<std::int64_t>::max());
  if (!kept) return std::nullopt;
  return merged.Split(*kept);
}

std::optional<KeptVector> SearchPairs(const CountRanges& ranges) {
  if (!IsWholeHundredths(ranges)) return SearchLiteral(ranges);
  if (!CanHoldAPiece(ranges)) return NothingKept(ranges);
  const WholeRanges whole = ToWhole(ranges);
  if (whole.saw <= 0) return SearchByPairs(whole, kMostPairs);
  const MergedRows merged(whole);
  auto kept = SearchByPairs(merged.Ranges(), kMostPairs);
  if (!kept) return std::nullopt;
  return merged.Split(*kept);
}

KeptVector SearchLiteral(const CountRanges& ranges) {
  if (!CanHoldAPiece(ranges)) return NothingKept(ranges);
  return Literal(ranges).Run();
}

namespace {

// The same bar against the same count ranges and saw cut always keeps the same vector. A solve
// meets the same ranges again in later steps, and the Advanced search solves one problem in up to
// 720 orders, so the vectors kept are remembered (up to a bound, then forgotten all at once).
class KeptVectorMemo {
 public:
  const KeptVector* Find(const CountRanges& ranges) const {
    auto it = kept_.find(ranges);
    return it == kept_.end() ? nullptr : &it->second;
  }
  void Forget() { kept_.clear(); }
  void Remember(const CountRanges& ranges, const KeptVector& kept) {
    if (kept_.size() >= kMaxEntries) kept_.clear();
    kept_.emplace(ranges, kept);
  }

 private:
  struct Hash {
    std::size_t operator()(const CountRanges& r) const {
      std::size_t h = std::hash<float>{}(r.length) ^ static_cast<std::size_t>(r.rows);
      h = h * 1000003 ^ std::hash<float>{}(r.saw_cut);
      for (int i = 0; i < MaxCuttingLengths; ++i) {
        h = h * 1000003 ^ std::hash<float>{}(r.cut[i]);
        h = h * 1000003 ^ static_cast<std::size_t>(r.lower[i]);
        h = h * 1000003 ^ static_cast<std::size_t>(r.upper[i]);
      }
      return h;
    }
  };
  static constexpr std::size_t kMaxEntries = 1 << 16;
  std::unordered_map<CountRanges, KeptVector, Hash> kept_;
};

KeptVector SearchWholeRanges(const WholeRanges& r) {
  // Under a saw cut the residues of a base row answer in time that grows with its piece, where
  // the fewest pieces of every sum grow with the bar: a short search first, then they.
  if (r.saw > 0 && !SumsServe(r)) {
    if (auto kept = DepthFirst(r, kShortSearch).Run()) return *kept;
    // The residues count down every vector of the rows before their base, where a room may cost
    // a pass over many residues; the pairs list the counts of the last two rows and look each
    // vector of the rows before up: the one of less work first.
    const bool pairs_first = PairVisits(r) < kResidueVisitCost * ResidueVisits(r);
    LastFewestPieceSums() = FewestPieceSums();  // they do not serve: no room for them and pairs
    if (pairs_first) {
      if (auto kept = SearchByPairs(r, kMostPairs)) return *kept;
    }
    if (auto kept = SearchByResidues(r, kResidueWork)) return *kept;
    if (!pairs_first) {
      if (auto kept = SearchByPairs(r, kMostPairs)) return *kept;
    }
  }
  // With sets already built, reading them costs little more than a short search.
  const std::int64_t budget = SumsServe(r) ? kShortSearch : DepthFirstBudget(r);
  if (auto kept = DepthFirst(r, budget).Run()) return *kept;
  // Past its bound of memory the fewest pieces of every sum give way to the whole depth-first
  // search, which takes no memory and as long as it takes.
  if (r.saw > 0 && !SumsServe(r) && FewestPieceSums::BytesFor(r) > kMostFewestBytes) {
    return *DepthFirst(r, std::numeric_limits<std::int64_t>::max()).Run();
  }
  return ReachableSums(r);
}

KeptVector SearchUnremembered(const CountRanges& ranges) {
  if (!IsWholeHundredths(ranges)) return SearchLiteral(ranges);
  if (!CanHoldAPiece(ranges)) return NothingKept(ranges);
  const WholeRanges whole = ToWhole(ranges);
  if (whole.saw > 0) {
    const MergedRows merged(whole);
    return merged.Split(SearchWholeRanges(merged.Ranges()));
  }
  return SearchWholeRanges(whole);
}

// One per thread, as the sum sets: see the threading rule in the header.
KeptVectorMemo& Memo() {
  thread_local KeptVectorMemo memo;
  return memo;
}

}  // namespace

void ForgetKeptVectors() { Memo().Forget(); }

KeptVector SearchBestVector(const CountRanges& ranges) {
  KeptVectorMemo& memo = Memo();
  if (const KeptVector* kept = memo.Find(ranges)) return *kept;
  const KeptVector kept = SearchUnremembered(ranges);
  memo.Remember(ranges, kept);
  return kept;
}

}  // namespace tresvane::patterns
