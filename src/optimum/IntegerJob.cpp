/*
 * Turns a job into whole-number cuts and stock, and gives the rules by which patterns are built,
 * compared, hashed and checked against it. Indices in a pattern refer to the filtered lists of the
 * integer job, whose entries carry the row they came from. Patterns are kept sorted by cut without
 * zero counts, and lookup, ordering and hashing depend on that form. Sets of columns are judged by
 * what they leave uncut, which feeds both their value and whether they are admissible.
 */
#include "optimum/IntegerJob.h"

#include <algorithm>
#include <numeric>

#include "model/JobPlan.h"
#include "model/PlanAsJob.h"

namespace tresvane::optimum {

IntegerJob MakeIntegerJob(const Job& job) {
  IntegerJob out;
  out.saw = std::max<std::int64_t>(0, job.saw_cut.hundredths());
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const PartRow& part = job.parts[i];
    // Skipped rows make a cut's index differ from its part row, so results must go back through
    // the stored row.
    if (part.quantity <= 0 || part.length.hundredths() <= 0) continue;
    out.cuts.push_back({static_cast<int>(i), part.length.hundredths(), part.quantity});
  }
  // Stays 0 when no cut was kept; the stock test below then drops just the rows whose trims exceed
  // their length.
  std::int64_t shortest = 0;
  for (const IntegerJob::Cut& cut : out.cuts) {
    if (shortest == 0 || cut.length < shortest) shortest = cut.length;
  }
  const std::int64_t trims = job.trim.start.hundredths() + job.trim.end.hundredths();
  std::int64_t step = 0;
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    const StockRow& row = job.stock[k];
    const std::int64_t length = row.length.hundredths();
    // Must come before the price is read below, since an empty optional may not be dereferenced.
    if (job.method == Method::A && !row.price) continue;
    const std::int64_t value = job.method == Method::A ? row.price->hundredths() : length;
    const std::int64_t on_hand = row.on_hand ? *row.on_hand : -1;
    if (length <= 0 || value < 0 || on_hand == 0 || length - trims < shortest) continue;
    out.stock.push_back({static_cast<int>(k), length, length - trims, value, on_hand});
    // gcd(0, v) is v, so the first row sets the step: values 600 and 450 give 600, then 150.
    step = std::gcd(step, value);
  }
  // With no stock, or values all 0, the gcd stays 0; 1 keeps divisions by the step defined.
  out.step = step > 0 ? step : 1;
  return out;
}

// Binary search, so the pieces must be sorted by cut.
std::int64_t Pattern::CountOf(int cut) const {
  const auto at = std::lower_bound(pieces.begin(), pieces.end(), cut,
                                   [](const PieceCount& p, int c) { return p.cut < c; });
  return at != pieces.end() && at->cut == cut ? at->count : 0;
}

// Walks both sorted lists together. With equal stock, {cut 0: 1} against {cut 1: 5} stops at cut
// 0, where the counts are 1 and 0, so the first is greater despite holding fewer pieces.
std::strong_ordering operator<=>(const Pattern& a, const Pattern& b) {
  if (const auto by_stock = a.stock <=> b.stock; by_stock != 0) return by_stock;
  const std::vector<PieceCount>&x = a.pieces, &y = b.pieces;
  std::size_t p = 0;
  for (; p < x.size() && p < y.size(); ++p) {
    // The first cut that only one of them holds: the other's count there is 0.
    if (x[p].cut < y[p].cut) return x[p].count <=> 0;
    if (y[p].cut < x[p].cut) return 0 <=> y[p].count;
    if (x[p].count != y[p].count) return x[p].count <=> y[p].count;
  }
  // One list ran out with all before it equal; the other's next count is compared with 0.
  if (p < x.size()) return x[p].count <=> 0;
  if (p < y.size()) return 0 <=> y[p].count;
  return std::strong_ordering::equal;
}

Pattern PatternOf(int stock, std::vector<PieceCount> pieces) {
  std::sort(pieces.begin(), pieces.end(),
            [](const PieceCount& a, const PieceCount& b) { return a.cut < b.cut; });
  // Merges in place: kept is the length of the finished front part, which never overtakes p.
  std::size_t kept = 0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (kept > 0 && pieces[kept - 1].cut == pieces[p].cut) {
      pieces[kept - 1].count += pieces[p].count;
    } else {
      pieces[kept++] = pieces[p];
    }
  }
  pieces.resize(kept);
  // Runs after merging, so counts that add up to 0 also go.
  std::erase_if(pieces, [](const PieceCount& p) { return p.count == 0; });
  return {stock, std::move(pieces)};
}

// Walking the counts in index order yields the sorted form without a sort.
Pattern PatternOfCounts(int stock, std::span<const std::int64_t> counts) {
  Pattern pattern{stock, {}};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] != 0) pattern.pieces.push_back({static_cast<int>(i), counts[i]});
  }
  return pattern;
}

std::size_t PatternHash::operator()(const Pattern& pattern) const noexcept {
  // FNV-1a over the stock and each (cut, count).
  std::uint64_t hash = 14695981039346656037ULL;
  const auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ULL;
  };
  mix(static_cast<std::uint64_t>(pattern.stock));
  for (const PieceCount& piece : pattern.pieces) {
    mix(static_cast<std::uint64_t>(piece.cut));
    mix(static_cast<std::uint64_t>(piece.count));
  }
  return static_cast<std::size_t>(hash);
}

// The set stores places, not pointers to patterns, so it stays valid when the vector reallocates.
// Of equal patterns already present, the first place is kept.
PatternIndex::PatternIndex(std::vector<Pattern>& patterns)
    : patterns_(patterns), places_(0, Hash{&patterns}, Equal{&patterns}) {
  places_.reserve(patterns.size());
  for (std::size_t j = 0; j < patterns.size(); ++j) places_.insert(j);
}

std::pair<std::size_t, bool> PatternIndex::Insert(const Pattern& pattern) {
  // The pattern takes the next place to be hashed there, and leaves it again when known.
  patterns_.push_back(pattern);
  const auto [at, fresh] = places_.insert(patterns_.size() - 1);
  // A refused insert stored nothing, so no entry refers to the place removed here; the returned
  // place is that of the earlier equal pattern.
  if (!fresh) patterns_.pop_back();
  return {*at, fresh};
}

std::int64_t PiecesLength(const IntegerJob& job, const Pattern& pattern) {
  std::int64_t used = 0;
  for (const auto& [cut, count] : pattern.pieces) {
    used += count * job.cuts[static_cast<std::size_t>(cut)].length;
  }
  return used;
}

SparseColumn SparseColumnOf(const Pattern& pattern) {
  SparseColumn column;
  for (const auto& [cut, count] : pattern.pieces) {
    column.rows.push_back(cut);
    column.elements.push_back(static_cast<double>(count));
  }
  return column;
}

bool Fits(const IntegerJob& job, const Pattern& pattern) {
  std::int64_t pieces = 0;
  for (const auto& [cut, count] : pattern.pieces) {
    if (count < 0) return false;
    pieces += count;
  }
  if (pieces == 0) return false;
  // n pieces need n - 1 cuts between them: three of 1980 with a saw of 30 take 5940 + 60 = 6000
  // and just fit a usable 6000.
  const std::int64_t saw_total = (pieces - 1) * job.saw;
  return PiecesLength(job, pattern) + saw_total <=
         job.stock[static_cast<std::size_t>(pattern.stock)].usable;
}

std::vector<std::int64_t> UncutOf(const IntegerJob& job, const std::vector<Column>& columns) {
  std::vector<std::int64_t> left(job.cuts.size(), 0);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = job.cuts[i].quantity;
  for (const Column& column : columns) {
    for (const auto& [cut, count] : column.pattern.pieces) {
      left[static_cast<std::size_t>(cut)] -= column.bars * count;
    }
  }
  // Clamped per cut after all columns are counted, so a surplus of one cut cannot offset a
  // shortage of another.
  for (std::int64_t& q : left) q = std::max<std::int64_t>(0, q);
  return left;
}

std::int64_t ValueOf(const IntegerJob& job, const std::vector<Column>& columns) {
  std::int64_t value = 0;
  for (const Column& column : columns) {
    value += column.bars * job.stock[static_cast<std::size_t>(column.pattern.stock)].value;
  }
  // Without uncut values a shortage adds nothing here, so a low value alone does not show that a
  // plan is complete; Admissible decides that.
  if (MayLeaveUncut(job)) {
    const std::vector<std::int64_t> left = UncutOf(job, columns);
    for (std::size_t i = 0; i < left.size(); ++i) value += left[i] * job.uncut_value[i];
  }
  return value;
}

// Bars are summed per stock row first, because several patterns may draw on the same row: 3 and 2
// bars exceed 4 on hand though neither does alone.
bool Admissible(const IntegerJob& job, const std::vector<Column>& columns) {
  std::vector<std::int64_t> bars(job.stock.size(), 0);
  for (const Column& column : columns)
    bars[static_cast<std::size_t>(column.pattern.stock)] += column.bars;
  for (std::size_t s = 0; s < bars.size(); ++s) {
    if (job.stock[s].on_hand >= 0 && bars[s] > job.stock[s].on_hand) return false;
  }
  const std::vector<std::int64_t> left = UncutOf(job, columns);
  std::int64_t length = 0;
  for (std::size_t i = 0; i < left.size(); ++i) length += left[i] * job.cuts[i].length;
  if (length == 0) return true;
  return MayLeaveUncut(job) && (job.most_uncut < 0 || length <= job.most_uncut);
}

}  // namespace tresvane::optimum
