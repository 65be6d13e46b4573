#include "optimum/SurplusRemoval.h"

#include <algorithm>

namespace tresvane::optimum {

namespace {

// The count of the cut in the pattern set to `count`, in the pattern's form (no count of 0).
void SetCount(Pattern& pattern, int cut, std::int64_t count) {
  auto at = std::lower_bound(pattern.pieces.begin(), pattern.pieces.end(), cut,
                             [](const PieceCount& p, int c) { return p.cut < c; });
  if (at != pattern.pieces.end() && at->cut == cut) {
    if (count == 0) {
      pattern.pieces.erase(at);
    } else {
      at->count = count;
    }
  } else if (count != 0) {
    pattern.pieces.insert(at, {cut, count});
  }
}

// Takes up to `surplus` pieces of cut i off the group; returns how many it took.
std::int64_t TakeFromGroup(int i, std::int64_t surplus, Column& group, std::vector<Column>& added) {
  const std::int64_t per_bar = group.pattern.CountOf(i);
  if (per_bar == 0 || surplus == 0) return 0;
  const std::int64_t available = per_bar * group.bars;
  const std::int64_t take = std::min(surplus, available);
  const std::int64_t layers = take / group.bars;  // pieces off every bar of the group
  const std::int64_t rest = take % group.bars;    // bars that give up one piece more
  if (rest > 0) {
    Column split = group;
    split.bars = rest;
    SetCount(split.pattern, i, per_bar - layers - 1);
    added.push_back(std::move(split));
    group.bars -= rest;
  }
  SetCount(group.pattern, i, per_bar - layers);
  return take;
}

bool Empty(const Column& column) { return column.bars <= 0 || column.pattern.pieces.empty(); }

}  // namespace

std::vector<Column> TakeOffSurplus(const IntegerJob& job, std::vector<Column> columns) {
  // Taking pieces of one cut off changes no other cut's total.
  std::vector<std::int64_t> surplus(job.cuts.size(), 0);
  for (std::size_t i = 0; i < job.cuts.size(); ++i) surplus[i] = -job.cuts[i].quantity;
  for (const Column& column : columns) {
    for (const auto& [cut, count] : column.pattern.pieces) {
      surplus[static_cast<std::size_t>(cut)] += column.bars * count;
    }
  }
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    if (surplus[i] <= 0) continue;
    // Groups with few bars first: their pieces come off without splitting many groups.
    std::vector<std::size_t> order(columns.size());
    for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return columns[a].bars < columns[b].bars;
    });
    std::vector<Column> added;
    for (const std::size_t j : order) {
      if (surplus[i] <= 0) break;
      surplus[i] -= TakeFromGroup(static_cast<int>(i), surplus[i], columns[j], added);
    }
    columns.insert(columns.end(), added.begin(), added.end());
  }
  std::erase_if(columns, Empty);
  return MergeEqualPatterns(std::move(columns));
}

std::vector<Column> MergeEqualPatterns(std::vector<Column> columns) {
  PatternMap<std::int64_t> bars;
  for (const Column& column : columns) {
    if (!Empty(column)) bars[column.pattern] += column.bars;
  }
  std::vector<Column> merged;
  for (const auto& [pattern, count] : bars) merged.push_back({pattern, count});
  // Distinct patterns: the order is whole, whatever the order of the map.
  std::sort(merged.begin(), merged.end(), [](const Column& a, const Column& b) {
    if (a.pattern.stock != b.pattern.stock) return a.pattern.stock < b.pattern.stock;
    if (a.bars != b.bars) return a.bars > b.bars;
    return a.pattern > b.pattern;
  });
  return merged;
}

}  // namespace tresvane::optimum
