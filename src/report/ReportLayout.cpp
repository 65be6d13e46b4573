#include "report/ReportLayout.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/State.h"
#include "report/PlanReport.h"
#include "report/ReportFields.h"
#include "report/ReportFiles.h"
#include "report/ReportLines.h"
#include "report/ReportParts.h"

namespace tresvane {

namespace {

constexpr std::string_view ReportFileName = "tiny1.sol";

const SolutionTotals& TotalsInUse() { return State.UseMethodA ? State.TotalsA : State.TotalsB; }

ReportShape Shape() { return {PieceColumns(), State.WasteSummaryOn, PricedReport()}; }

// Lines of a step carry its standard row; the others carry 0.
void WriteLine(const std::string& line, int row = 0) {
  if (State.Pass.Open) State.Pass.Lines.push_back({line, row});
}

// The rows of the pass as values: every standard row, so that row k of the table is row k here,
// and the cutting rows the layout has columns for.
Problem PassProblem() {
  Problem problem;
  for (const StandardLength& row : State.StandardLengths)
    problem.stock.push_back({row.Length, row.Price});
  for (int i = 1; i <= PieceColumns(); ++i) {
    problem.cuts.push_back({State.CuttingLengths(i).Length, State.CuttingLengths(i).Quantity});
  }
  problem.saw_cut = State.SawCut;
  return problem;
}

// The step just applied.
PlanStep SelectedStep() {
  PlanStep step;
  step.standard_row = static_cast<int>(State.Selection.Row);
  step.bars = State.Selection.Bars;
  step.waste = State.Selection.Waste;
  for (int i = 1; i <= PieceColumns(); ++i) {
    step.pieces.push_back(State.BestPatterns(step.standard_row).Pieces(i));
  }
  return step;
}

PlanTotals TotalsOfPass() {
  const SolutionTotals& t = TotalsInUse();
  return {t.Cost,       t.LengthBought,     t.MaterialWaste, t.MaterialWastePercent,
          t.MoneyWaste, t.MoneyWastePercent};
}

}  // namespace

bool OpenReportFile() {
  State.Pass.Lines.clear();
  // Created at once, so that a file that cannot be written stops the pass before its steps.
  State.Pass.Open = WritePartFile(ReportFileName, {});
  return State.Pass.Open;
}

bool CloseReportFile() {
  if (!State.Pass.Open) return false;
  State.Pass.Open = false;
  return WritePartFile(ReportFileName, TextsOf(State.Pass.Lines));
}

void WriteReportHeader() {
  for (const std::string& line : HeadingLines(Shape(), Platform().Now())) WriteLine(line);
  State.TotalPieces = 0;
  for (int i = 1; i <= State.CuttingCount; ++i)
    State.TotalPieces += State.CuttingLengths(i).Quantity;
}

void WriteCuttingLine() {
  const PlanStep step = SelectedStep();
  // The money figures of the step are those the totals in use have just added.
  const StepWaste money{TotalsInUse().BarMoneyWaste, TotalsInUse().StepMoneyWaste, 0};
  const CuttingLineText line = CuttingLine(PassProblem(), step, Shape(), money);
  State.LineColumns = static_cast<float>(line.columns);
  State.MaxLineColumns = std::max(State.MaxLineColumns, State.LineColumns);
  if (State.WasteSummaryOn && step.waste > 0) {
    State.WastedBars += static_cast<float>(step.bars);
  }
  WriteLine(line.text, step.standard_row);
}

void WriteReportFooter() {
  std::string method = State.UseMethodA ? "A" : "B";
  method += State.Advanced ? "A " : "  ";
  const FooterFigures figures{method, State.WastedBars, TotalsOfPass(), State.SawCut,
                              State.ReferenceOn ? &State.ReferenceText : nullptr};
  for (const std::string& line : FooterLines(Shape(), figures)) WriteLine(line);
}

}  // namespace tresvane
