#include "solver/PatternSearch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "model/Conversions.h"
#include "solver/PatternEnumeration.h"
#include "solver/SolutionTotals.h"

namespace tresvane {

namespace {

// What a slot without a usable pattern holds in the rankings. Such slots rank behind every slot
// with a pattern whatever these values are, because real offcuts and cost rates can reach them.
constexpr float kNoPatternWaste = 99998;
constexpr float kNoPatternCostRate = 99999;

int CuttingRows() { return std::clamp<int>(State.CuttingCount, 0, MaxCuttingLengths); }

bool HoldsPiece(const BestPattern& pattern) {
  return std::any_of(pattern.Pieces.begin(), pattern.Pieces.end(), [](auto n) { return n > 0; });
}

// The bars that can be cut with the pattern before some row's remaining quantity is exceeded.
std::int32_t BarsOfPattern(const patterns::KeptVector& kept,
                           const RowTable<CuttingLength, MaxCuttingLengths>& cutting) {
  std::int32_t bars = std::numeric_limits<std::int32_t>::max();
  for (int i = 1; i <= CuttingRows(); ++i) {
    const std::int32_t pieces = kept.counts[static_cast<std::size_t>(i - 1)];
    if (pieces > 0) bars = std::min(bars, cutting(i).Quantity / pieces);
  }
  return bars;
}

// A slot takes part in the offcut ranking when its pattern holds a piece, and in the cost
// ranking when it also has a price, for which FindBestPattern cuts no bar of it otherwise.
bool HasWaste(int slot) { return HoldsPiece(State.BestPatterns(slot)); }
bool HasCostRate(int slot) { return HasWaste(slot) && State.BestPatterns(slot).Bars > 0; }

// Stable ascending order of one ranking: slots with a value first, in ascending order of it,
// ties to the earlier slot; slots without one after them in slot order.
template <typename Entry, typename Value, typename Takes>
void Rank(RowTable<Entry, MaxStandardLengths>& ranking, Value value, Takes takes_part) {
  std::stable_sort(ranking.begin(), ranking.end(), [&](const Entry& a, const Entry& b) {
    const bool a_takes = takes_part(static_cast<int>(a.Row));
    const bool b_takes = takes_part(static_cast<int>(b.Row));
    if (a_takes != b_takes) return a_takes;
    return a_takes && value(a) < value(b);
  });
}

// Takes the pieces of `bars` bars cut with the pattern of `slot` off the remaining quantities.
void TakeCutPieces(int slot, std::int32_t bars) {
  const BestPattern& pattern = State.BestPatterns(slot);
  std::int64_t remaining = 0;
  for (int i = 1; i <= CuttingRows(); ++i) {
    CuttingLength& row = State.CuttingLengths(i);
    // A bar count never exceeds what a quantity allows, so this stays within 0..Quantity.
    const std::int64_t left = static_cast<std::int64_t>(row.Quantity) -
                              static_cast<std::int64_t>(pattern.Pieces(i)) * bars;
    row.Quantity = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
    remaining += row.Quantity;
  }
  State.RemainingPieces = static_cast<std::int32_t>(
      std::min<std::int64_t>(remaining, std::numeric_limits<std::int32_t>::max()));
  if (State.TotalPieces > 0) {
    const double total = State.TotalPieces;
    State.PercentDone = static_cast<float>((total - State.RemainingPieces) / total * 100);
  }
}

}  // namespace

void FindBestPattern(float& length, float& price,
                     RowTable<CuttingLength, MaxCuttingLengths>& cutting, std::uint8_t row) {
  const int rows = CuttingRows();
  length = NormaliseToHundredths(length);
  price = NormaliseToHundredths(price);
  for (int i = 1; i <= rows; ++i) cutting(i).Length = NormaliseToHundredths(cutting(i).Length);
  State.PatternRow = row;

  std::array<float, MaxCuttingLengths> cut{};
  std::array<std::int32_t, MaxCuttingLengths> quantity{};
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    cut[static_cast<std::size_t>(i - 1)] = cutting(i).Length;
    quantity[static_cast<std::size_t>(i - 1)] = cutting(i).Quantity;
  }
  const patterns::KeptVector kept = patterns::SearchBestVector(
      patterns::MakeCountRanges(length, cut, quantity, rows, NormaliseToHundredths(State.SawCut)));

  BestPattern& pattern = State.BestPatterns(row);
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    pattern.Pieces(i) = kept.counts[static_cast<std::size_t>(i - 1)];
  }
  // A slot has a pattern when its best vector holds a piece, whatever its bar count: a real
  // count can be any number, 99998 included.
  const float slot = row;
  pattern.Bars = kept.found ? BarsOfPattern(kept, cutting) : 0;
  State.WasteRanking(row) =
      kept.found ? WasteEntry{kept.remainder / 100, slot} : WasteEntry{kNoPatternWaste, slot};
  if (State.UseMethodA) {
    const float used = length - kept.remainder;
    if (!kept.found || !(used > 0) || !(price > 0)) {
      pattern.Bars = 0;
      State.CostRanking(row) = CostEntry{kNoPatternCostRate, slot};
    } else {
      // The price per unit of used length, the same in hundredths as in the user's unit.
      State.CostRanking(row) = CostEntry{price / used, slot};
    }
  }

  length /= 100;
  price /= 100;
  for (int i = 1; i <= rows; ++i) cutting(i).Length /= 100;
}

void ChooseNextPattern() {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    State.BestPatterns(k).Bars = 0;
    State.WasteRanking(k) = WasteEntry{0, static_cast<float>(k)};
    for (int i = 1; i <= CuttingRows(); ++i) State.BestPatterns(k).Pieces(i) = 0;
  }
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    FindBestPattern(State.WorkStandards(k).Length, State.WorkStandards(k).Price,
                    State.CuttingLengths, static_cast<std::uint8_t>(k));
  }

  const auto offcut = [](const WasteEntry& e) { return e.Waste; };
  const auto cost_rate = [](const CostEntry& e) { return e.CostRate; };
  Rank(State.WasteRanking, offcut, HasWaste);
  if (State.UseMethodA) Rank(State.CostRanking, cost_rate, HasCostRate);

  // Method A chooses by cost rate and takes the offcut of the chosen slot from the waste ranking.
  const float chosen = State.UseMethodA ? State.CostRanking(1).Row : State.WasteRanking(1).Row;
  float waste = State.WasteRanking(1).Waste;
  for (const WasteEntry& entry : State.WasteRanking) {
    if (entry.Row == chosen) {
      waste = entry.Waste;
      break;
    }
  }
  State.Selection.Row = chosen;
  State.Selection.Waste = ToFloat(RoundTo2ByFormat(waste));
  State.Selection.Bars = State.BestPatterns(static_cast<int>(chosen)).Bars;
}

bool SelectionHasPattern() {
  const int slot = static_cast<int>(State.Selection.Row);
  if (slot < 1 || slot > MaxStandardLengths) return false;
  return State.Selection.Bars > 0 && HoldsPiece(State.BestPatterns(slot));
}

bool CutRemainingPieces(const std::function<void()>& after_step) {
  while (State.RemainingPieces > 0) {
    ChooseNextPattern();
    if (!SelectionHasPattern()) return false;
    ApplySelection();
    if (after_step) after_step();
  }
  return true;
}

void ApplySelection() {
  // A selection without a pattern would cut nothing; the solve stops on it instead.
  if (!SelectionHasPattern()) return;
  const int slot = static_cast<int>(State.Selection.Row);
  StandardLength& standard = State.StandardLengths(slot);
  const std::int32_t bars = State.Selection.Bars;
  const double n = bars;
  // The figures enter the totals as the decimals they stand for (at most two places), not as
  // their float values: 1000 bars at 999.99 cost 999990.00, not 999989.99.
  const double w = DecimalValue(State.Selection.Waste);
  const double ls = DecimalValue(standard.Length);
  const double ps = DecimalValue(standard.Price);
  AddStepToTotals(n, w, ls, ps);
  if (State.UseMethodA) {
    standard.BarsA = static_cast<float>(standard.BarsA + n);
  } else {
    standard.BarsB = static_cast<float>(standard.BarsB + n);
  }
  TakeCutPieces(slot, bars);
}

}  // namespace tresvane
