#include "solver/FindCommand.h"

#include "model/Ports.h"
#include "model/State.h"
#include "solver/BetterSearch.h"
#include "solver/PatternEnumeration.h"
#include "solver/ProblemPreparation.h"
#include "solver/ResultDisplay.h"
#include "solver/SolveDriver.h"

namespace tresvane {

namespace {

// The figures of the basic solution become the targets of the search.
void SetSearchTargets() {
  const SolutionTotals& totals = State.UseMethodA ? State.TotalsA : State.TotalsB;
  State.BestWaste = totals.MaterialWaste;
  if (State.UseMethodA || State.AllPriced) {
    State.BestCost = totals.Cost;
    State.BasicFigure = totals.Cost;
  } else {
    State.BasicFigure = totals.MaterialWaste;
  }
}

// A single standard length has no other order. No material waste leaves nothing to search only
// when the search compares material waste; when it compares cost, another order may be cheaper.
bool NothingToSearch() {
  if (State.StandardCount <= 1) return true;
  const bool compares_waste = !(State.UseMethodA || State.AllPriced);
  return compares_waste && State.BestWaste == 0;
}

void ShowStatus(Rgb back, Rgb text_colour, const char* text) {
  Window().SetBackColour(txtLong, back);
  Window().SetTextColour(txtLong, text_colour);
  Window().SetText(txtLong, text);
}

void WriteBetterSolution() {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const SavedStandard& saved = State.SavedStandards(k);
    State.WorkStandards(k) = saved;
    State.StandardLengths(k).Length = saved.Length;
    State.StandardLengths(k).Price = saved.Price;
  }
  ShowStandardRowsWithBars();
  SolveProblem();
  Window().SetProgress(0);
  ResortAndShowStandardRows();
  // A report that could not be written keeps its message in the status line.
  if (LastPassWroteReport()) {
    ShowStatus(White, State.UseMethodA ? Red : Blue, " Found a Better Solution !.");
  }
}

// The search's tries leave the rows in the last order tried; put the starting order back, in the
// table and on the window, so the last pass repeats the basic solution exactly (rows of equal
// length would otherwise stay swapped).
void RewriteBasicSolution(const RowTable<StandardLength, MaxStandardLengths>& start) {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    State.StandardLengths(k).Length = start(k).Length;
    State.StandardLengths(k).Price = start(k).Price;
  }
  ShowStandardLengths();
  SolveProblem();
  Window().SetProgress(0);
  if (LastPassWroteReport()) ShowStatus(White, Black, " Sorry,  No Better Solution.");
}

}  // namespace

void FindSolution() {
  // What one click remembers of its searches serves its passes and no later click.
  patterns::ForgetKeptVectors();
  State.ReferenceAsked = false;
  State.BetterFound = false;
  State.Advanced = Window().IsChecked(Check1);

  SolveProblem();
  Window().SetProgress(0);
  if (!State.Advanced || !LastPassWroteReport()) return;

  SetSearchTargets();
  if (NothingToSearch()) {
    ShowStatus(Red, Yellow, " No Better Solution.");
    Window().Repaint(txtLong);
    return;
  }

  ShowStatus(Yellow, Blue, " Looking for a Better Solution.");
  Window().Repaint(txtLong);
  const RowTable<StandardLength, MaxStandardLengths> start = State.StandardLengths;
  SearchBetterOrder();
  Window().SetProgress(0);
  Window().Repaint(txtLong);
  Window().SetText(txtLong, " ");

  if (State.BetterFound) {
    WriteBetterSolution();
  } else {
    RewriteBasicSolution(start);
  }
  State.BetterFound = false;
  State.Advanced = false;
}

}  // namespace tresvane
