/*
 * Copies what a solve pass holds in State into values that later changes of State do not touch.
 * CurrentStep serves the pass at each step; CaptureSolvedFind, at its end, joins the collected
 * steps with the problem, the settings and the totals of the method in use.
 */
#include "solver/SolvedFindCapture.h"

#include <utility>

#include "model/State.h"

namespace tresvane {

namespace {

Problem CurrentProblem() {
  Problem problem;
  // State numbers its rows from 1 and the vectors start at 0, so standard row 3 becomes stock[2].
  for (int k = 1; k <= State.StandardCount; ++k) {
    const StandardLength& row = State.StandardLengths(k);
    problem.stock.push_back({row.Length, row.Price});
  }
  for (int i = 1; i <= State.CuttingCount; ++i) {
    const CuttingLength& row = State.CuttingLengths(i);
    problem.cuts.push_back({row.SortedLength, row.SortedQuantity});
  }
  // The setting cannot change during a Find: it is the one the patterns were searched with.
  problem.saw_cut = State.SawCut;
  return problem;
}

PlanTotals CurrentTotals() {
  const SolutionTotals& t = State.UseMethodA ? State.TotalsA : State.TotalsB;
  return {t.Cost,       t.LengthBought,     t.MaterialWaste, t.MaterialWastePercent,
          t.MoneyWaste, t.MoneyWastePercent};
}

}  // namespace

PlanStep CurrentStep() {
  PlanStep step;
  step.standard_row = static_cast<int>(State.Selection.Row);
  step.bars = State.Selection.Bars;
  step.waste = State.Selection.Waste;
  // One count per cutting row, in the order of problem.cuts: pieces[i - 1] belongs to cuts[i - 1].
  for (int i = 1; i <= State.CuttingCount; ++i) {
    step.pieces.push_back(State.BestPatterns(step.standard_row).Pieces(i));
  }
  return step;
}

SolvedFind CaptureSolvedFind(std::vector<PlanStep> steps) {
  SolvedFind found;
  found.problem = CurrentProblem();
  found.plan.method = State.UseMethodA ? Method::A : Method::B;
  found.plan.advanced = State.Advanced;
  // Method A counts as priced without a look at AllPriced.
  found.plan.priced = State.UseMethodA || State.AllPriced;
  found.plan.steps = std::move(steps);
  found.plan.totals = CurrentTotals();
  found.plan.reference = State.ReferenceOn ? State.ReferenceText : "";
  return found;
}

}  // namespace tresvane
