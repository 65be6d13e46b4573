/*
 * Turns columns that cut at least the asked quantities into columns that cut no surplus.
 * TakeOffSurplus works through one cut at a time: it totals the pieces over all columns, lets
 * TakeFromGroup lower counts until the surplus is gone, then drops empty columns and passes the
 * rest to MergeEqualPatterns. Groups split for one cut are already in the list when the next cut
 * is totalled.
 */
#include "optimum/SurplusRemoval.h"

#include <algorithm>
#include <map>

namespace tresvane::optimum {

namespace {

// Takes up to `surplus` pieces of cut i off the group; returns how many it took.
std::int64_t TakeFromGroup(std::size_t i, std::int64_t surplus, Column& group,
                           std::vector<Column>& added) {
  // With 3 pieces a bar on 4 bars and a surplus of 6, take is 6, layers 1 and rest 2: 2 bars split
  // off with 1 piece each and 2 stay with 2, so 6 of 12 remain. When rest is above 0, layers is
  // below per_bar, so the split count cannot go negative.
  const std::int64_t per_bar = group.pattern.counts[i];
  if (per_bar == 0 || surplus == 0) return 0;
  const std::int64_t available = per_bar * group.bars;
  const std::int64_t take = std::min(surplus, available);
  const std::int64_t layers = take / group.bars;  // pieces off every bar of the group
  const std::int64_t rest = take % group.bars;    // bars that give up one piece more
  if (rest > 0) {
    Column split = group;
    split.bars = rest;
    split.pattern.counts[i] = per_bar - layers - 1;
    added.push_back(std::move(split));
    group.bars -= rest;
  }
  group.pattern.counts[i] = per_bar - layers;
  return take;
}

bool Empty(const Column& column) {
  return column.bars <= 0 || std::all_of(column.pattern.counts.begin(), column.pattern.counts.end(),
                                         [](std::int64_t c) { return c == 0; });
}

}  // namespace

std::vector<Column> TakeOffSurplus(const IntegerJob& job, std::vector<Column> columns) {
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    std::int64_t cut = 0;
    for (const Column& column : columns) cut += column.bars * column.pattern.counts[i];
    std::int64_t surplus = cut - job.cuts[i].quantity;
    // Groups with few bars first: their pieces come off without splitting many groups.
    std::vector<std::size_t> order(columns.size());
    for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return columns[a].bars < columns[b].bars;
    });
    std::vector<Column> added;
    for (const std::size_t j : order) {
      if (surplus <= 0) break;
      surplus -= TakeFromGroup(i, surplus, columns[j], added);
    }
    // Split groups wait in a separate vector because growing columns inside the loop could move
    // its elements while TakeFromGroup still holds a reference to one.
    columns.insert(columns.end(), added.begin(), added.end());
  }
  std::erase_if(columns, Empty);
  return MergeEqualPatterns(std::move(columns));
}

std::vector<Column> MergeEqualPatterns(std::vector<Column> columns) {
  std::map<Pattern, std::int64_t> bars;
  for (const Column& column : columns) {
    if (!Empty(column)) bars[column.pattern] += column.bars;
  }
  std::vector<Column> merged;
  for (const auto& [pattern, count] : bars) merged.push_back({pattern, count});
  std::stable_sort(merged.begin(), merged.end(), [](const Column& a, const Column& b) {
    if (a.pattern.stock != b.pattern.stock) return a.pattern.stock < b.pattern.stock;
    if (a.bars != b.bars) return a.bars > b.bars;
    return a.pattern.counts > b.pattern.counts;
  });
  return merged;
}

}  // namespace tresvane::optimum
