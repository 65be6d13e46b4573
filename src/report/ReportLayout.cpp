#include "report/ReportLayout.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/State.h"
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

std::string SelectionWasteSummary() {
  const PatternSelection& step = State.Selection;
  return StepWasteSummary(step.Bars, step.Waste, PricedReport(), TotalsInUse().BarMoneyWaste,
                          TotalsInUse().StepMoneyWaste);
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
  const std::tm now = Platform().Now();
  WriteLine(TitleLine(Shape(), now));
  WriteLine(TitleRuleLine(Shape(), now));
  WriteLine("");
  WriteLine(CaptionLine(Shape()));
  WriteLine(UnitLine(Shape()));
  WriteLine(RuleLine(Shape()));

  State.TotalPieces = 0;
  for (int i = 1; i <= State.CuttingCount; ++i)
    State.TotalPieces += State.CuttingLengths(i).Quantity;
}

void WriteCuttingLine() {
  const int k = static_cast<int>(State.Selection.Row);
  const BestPattern& pattern = State.BestPatterns(k);
  std::string line = StepStart(State.StandardLengths(k).Length, State.Selection.Bars) + Blanks(3);

  // Used columns follow each other from column 20; the unused ones become blanks at the end.
  State.LineColumns = 0;
  for (int i = 1; i <= State.CuttingCount; ++i) {
    if (pattern.Pieces(i) > 0) {
      line += PieceColumn(pattern.Pieces(i), State.CuttingLengths(i).Length);
      State.LineColumns += 1;
    }
  }
  line += Blanks(14 * (PieceColumns() - static_cast<int>(State.LineColumns)));
  State.MaxLineColumns = std::max(State.MaxLineColumns, State.LineColumns);

  if (State.WasteSummaryOn && State.Selection.Waste > 0) {
    State.WastedBars += static_cast<float>(State.Selection.Bars);
    line += SelectionWasteSummary();
  }
  WriteLine(line, k);
}

void WriteReportFooter() {
  const SolutionTotals& totals = TotalsInUse();
  std::string method = State.UseMethodA ? "A" : "B";
  method += State.Advanced ? "A " : "  ";
  WriteLine(RuleLine(Shape()));
  WriteLine(MethodLine(Shape(), method, State.WastedBars, totals.MaterialWaste, totals.MoneyWaste));
  WriteLine(CostLine(PricedReport(), totals.Cost));
  WriteLine(
      PercentLine(Shape(), totals.Cost, totals.MaterialWastePercent, totals.MoneyWastePercent));
  // A saw cut takes material from every bar: the report says with which width it was made.
  if (State.SawCut != 0) {
    WriteLine("Saw Cut        =>   " + FormatByPattern(DecimalValue(State.SawCut), "######0.00"));
  }
  if (State.ReferenceOn) {
    WriteLine("");
    WriteLine("Reference      =>   " + State.ReferenceText);
  }
}

}  // namespace tresvane
