#include "solver/SolveDriver.h"

#include <string>
#include <utility>
#include <vector>

#include "model/EntryValidation.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"
#include "report/ReportAssembly.h"
#include "report/ReportFiles.h"
#include "report/ReportLayout.h"
#include "solver/PatternSearch.h"
#include "solver/ProblemPreparation.h"
#include "solver/ResultDisplay.h"
#include "solver/SolvedFindCapture.h"

namespace tresvane {

namespace {

bool report_written = false;

// The reference note is asked for once per click of Find Solution, however many passes run.
void AskForReference() {
  if (!State.ReferenceOn || State.ReferenceAsked) return;
  const std::string answer = Platform().InputBox(
      "Enter Reference to be included in the solution :", "Reference", 1725, 2575);
  const auto first = answer.find_first_not_of(' ');
  const auto last = answer.find_last_not_of(' ');
  State.ReferenceText = first == std::string::npos ? "" : answer.substr(first, last - first + 1);
  State.ReferenceAsked = true;
}

bool EntriesAccepted() {
  ValidateEntries();
  if (!State.EntryRejected) CheckCutLengths();
  return !State.EntryRejected && !State.CutTooLong;
}

void PrepareTables() {
  // The pass that writes the better order of the Advanced search keeps that order.
  if (!(State.Advanced && State.BetterFound)) SortStandardLengths();
  SortCuttingLengths();
  CountEntries();
  ShowStandardLengths();
}

std::vector<Control> SummaryFields() {
  if (State.UseMethodA) return {Text1(1), Text1(2), Text2(1), Text2(2), Text3};
  return {Text4(1), Text4(2), Text5(1), Text5(2), Text6};
}

void EmptySummary() {
  for (Control field : SummaryFields()) Window().SetText(field, "");
}

void ShrinkProgressLine() {
  const Control line = State.UseMethodA ? Line1 : Line4;
  Window().SetLineX1(line, 8310);
  Window().Repaint(line);
  Window().SetLineX2(line, 8310);
  Window().Repaint(line);
  if (State.UseMethodB) {
    Window().SetText(Text4(1), "");
    Window().SetText(Text4(2), "");
    Window().SetText(Text6, "");
  }
}

void ShowCalculating() {
  if (!State.Advanced) Window().SetProgress(0);
  Window().SetBackColour(txtLong, Red);
  Window().SetTextColour(txtLong, Yellow);
  Window().Repaint(txtLong);
  Window().SetText(txtLong, State.Advanced && State.BetterFound
                                ? " Writing the Best Solution."
                                : " Calculating the Basic Solution.");
  Window().Repaint(txtLong);
}

// The fields the steps fill, in the order they are highlighted.
std::vector<Control> FilledFields() {
  std::vector<Control> fields;
  if (State.UseMethodA) {
    for (int k = 1; k <= State.StandardCount; ++k) fields.push_back(txtMon(k));
    fields.insert(fields.end(), {Text1(1), Text1(2), Text2(1), Text2(2), Text3});
  } else {
    for (int k = 1; k <= State.StandardCount; ++k) fields.push_back(txtMat(k));
    fields.insert(fields.end(), {Text5(1), Text5(2)});
    if (State.AllPriced) fields.insert(fields.end(), {Text4(1), Text4(2), Text6});
  }
  return fields;
}

// The steps of the basic solution's loop; false when a step found no pattern, which entry
// validation rules out and which only inputs beyond its limits could reach.
bool RunSteps(std::vector<PlanStep>& steps) {
  while (State.RemainingPieces > 0) {
    ChooseNextPattern();
    if (!SelectionHasPattern()) return false;
    steps.push_back(CurrentStep());
    ApplySelection();
    ShowTotals();
    ShowProgress();
    WriteCuttingLine();
  }
  return true;
}

void ShowRestingStatus() {
  Window().SetBackColour(txtLong, White);
  Window().Repaint(txtLong);
  Window().SetTextColour(txtLong, Black);
  Window().Repaint(txtLong);
  Window().SetText(txtLong, " ");
  Window().Repaint(txtLong);
}

void TakeBarsToBuy() {
  for (int k = 1; k <= State.StandardCount; ++k) {
    const StandardLength& row = State.StandardLengths(k);
    State.StandardLengths(k).BarsToBuy =
        static_cast<std::int32_t>(State.UseMethodA ? row.BarsA : row.BarsB);
  }
}

void AssembleReport() {
  WriteReportFooter();
  CloseReportFile();
  CompactReportColumns();
  SplitReport();
  GroupCuttingLines();
  JoinReport();
}

void ShowDone() {
  Window().SetBackColour(txtLong, State.UseMethodA ? Red : Blue);
  Window().SetTextColour(txtLong, Yellow);
  Window().SetText(txtLong, " Done !.");
  Window().Repaint(txtLong);
}

}  // namespace

bool LastPassWroteReport() { return report_written; }

void SolveProblem() {
  report_written = false;
  State.JoinedReport.clear();
  AskForReference();
  Window().SetCaption(cmdHelpTip, "");
  if (!EntriesAccepted()) {
    Window().SetCaption(cmdHelpTip, "Help Tip");
    return;
  }
  PrepareTables();
  if (!State.Advanced) EmptySummary();
  ShrinkProgressLine();

  ClearReportFailure();
  if (!OpenReportFile()) {
    RemovePartFiles();
    Window().SetCaption(cmdHelpTip, "Help Tip");
    ShowProblemMessage(CannotWriteMessage("tiny1.sol"));
    return;
  }
  WriteReportHeader();
  ResetSolution();
  State.RemainingPieces = State.TotalPieces;

  ShowCalculating();
  const std::vector<Control> filled = FilledFields();
  PaintFields(filled, Yellow);
  std::vector<PlanStep> steps;
  const bool finished = RunSteps(steps);
  PaintFields(filled, White);
  ShowRestingStatus();
  Window().SetCaption(cmdHelpTip, "Help Tip");
  TakeBarsToBuy();

  if (!finished) {
    CloseReportFile();
    RemovePartFiles();
    ShowProblemMessage(" No cutting pattern fits the remaining pieces !.");
    return;
  }
  // Taken before the report's grouping sorts the rows, so each step's row is the one it cut.
  SolvedFind found = CaptureSolvedFind(std::move(steps));
  AssembleReport();
  if (!ReportFailure().empty()) {
    RemovePartFiles();
    ShowProblemMessage(CannotWriteMessage(ReportFailure()));
    return;
  }
  report_written = true;
  found.report = std::move(State.JoinedReport);
  found.folder = Platform().WorkingDirectory().string();
  State.LastFind = std::move(found);
  ShowDone();
}

}  // namespace tresvane
