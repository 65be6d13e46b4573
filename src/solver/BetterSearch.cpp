#include "solver/BetterSearch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/ResultFields.h"
#include "model/State.h"
#include "solver/PatternSearch.h"
#include "solver/ProblemPreparation.h"
#include "solver/ResultDisplay.h"

namespace tresvane {

namespace {

std::int32_t Factorial(int n) {
  std::int32_t product = 1;
  for (int i = 2; i <= n; ++i) product *= i;
  return product;
}

// Calls visit once for every order of the first StandardCount slots, in the lexicographic order
// of SearchOrder(1) outermost to SearchOrder(6) innermost; slots beyond the count stay fixed.
template <typename Visit>
void VisitOrders(Visit& visit) {
  const int count = std::clamp<int>(State.StandardCount, 0, MaxStandardLengths);
  for (int slot = 1; slot <= MaxStandardLengths; ++slot) {
    State.SearchOrder(slot) = static_cast<std::uint8_t>(slot);
  }
  do {
    visit();
  } while (std::next_permutation(State.SearchOrder.begin(), State.SearchOrder.begin() + count));
}

void ShowSearchProgress(std::int32_t orders) {
  // Percent computed as tried × 100 / orders, exact for whole percentages.
  const float percent = static_cast<float>(State.OrdersTried * 100.0 / orders);
  Window().SetProgress(percent);
  Window().SetCaption(cmdHelpTip, NumberToSpacedText(static_cast<std::int32_t>(percent)) + " %");
}

// Every order is applied to the starting order of the table, so each of the orders is solved
// exactly once; applying each to the order the previous one left would repeat some and miss
// others, and with them better schedules.
void ApplyOrder(const RowTable<WorkStandard, MaxStandardLengths>& start) {
  for (int s = 1; s <= MaxStandardLengths; ++s) {
    State.WorkStandards(s) = start(State.SearchOrder(s));
    State.StandardLengths(s).Length = State.WorkStandards(s).Length;
    State.StandardLengths(s).Price = State.WorkStandards(s).Price;
  }
}

// Strictly lower figure than the best so far; a tie is no improvement.
bool JudgeSolve() {
  const bool by_cost = State.UseMethodA || State.AllPriced;
  const SolutionTotals& totals = State.UseMethodA ? State.TotalsA : State.TotalsB;
  if (by_cost) {
    if (!(totals.Cost < State.BestCost)) return false;
    State.BestCost = totals.Cost;
    State.Saving = State.BasicFigure - totals.Cost;
  } else {
    if (!(totals.MaterialWaste < State.BestWaste)) return false;
    State.BestWaste = totals.MaterialWaste;
    State.Saving = State.BasicFigure - totals.MaterialWaste;
  }
  return true;
}

void AnnounceImprovement(std::string& message) {
  Platform().Beep();
  message += " !";
  Window().SetBackColour(txtLong, Green);
  Window().SetTextColour(txtLong, Black);
  const double saving = ReadNumber(FormatByPattern(State.Saving, "#####0.00"));
  Window().SetText(txtLong, message + "   ==>>  " + NumberToSpacedText(saving) + "  Saved.");
  Window().Repaint(txtLong);
}

}  // namespace

void SaveStandardOrder() {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    State.SavedStandards(k).Length = State.StandardLengths(k).Length;
    State.SavedStandards(k).Price = State.StandardLengths(k).Price;
  }
}

bool SolveCurrentOrder() {
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    CuttingLength& row = State.CuttingLengths(i);
    row.Length = row.SortedLength;
    row.Quantity = row.SortedQuantity;
  }
  CountEntries();
  ShowStandardLengths();
  ResetSolution();
  State.RemainingPieces = State.TotalPieces;
  return CutRemainingPieces();
}

void SearchBetterOrder() {
  std::string message = " Success  ";
  int improvements = 0;
  State.OrdersTried = 0;
  State.BetterFound = false;
  Window().SetCaption(cmdHelpTip, "");

  RowTable<WorkStandard, MaxStandardLengths> start;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    start(k) = {State.StandardLengths(k).Length, State.StandardLengths(k).Price};
  }
  const std::int32_t orders = Factorial(State.StandardCount);
  // The result fields of the method in use, highlighted while the search runs.
  const std::vector<Control> highlighted = FilledResultFields();
  PaintFields(highlighted, Yellow);

  auto try_order = [&] {
    ++State.OrdersTried;
    ShowSearchProgress(orders);
    ApplyOrder(start);
    // An order whose solve did not finish has no figure to compare.
    if (SolveCurrentOrder() && JudgeSolve()) {
      State.BetterFound = true;
      SaveStandardOrder();
      ShowTotals();
    }
    if (State.BetterFound) {
      ++improvements;
      AnnounceImprovement(message);
      State.BetterFound = false;
    }
    if (improvements > 0) PaintFields(highlighted, Green);
  };
  VisitOrders(try_order);

  PaintFields(highlighted, White);
  State.OrdersTried = 0;
  State.BetterFound = improvements > 0;
  Window().SetCaption(cmdHelpTip, "Help Tip");
  Window().SetBackColour(txtLong, White);
  Window().SetTextColour(txtLong, Black);
}

}  // namespace tresvane
