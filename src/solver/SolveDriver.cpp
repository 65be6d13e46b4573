/*
 * Runs one solve pass, from the entries on the window to a finished report. SolveProblem checks
 * and orders the entries, opens the report file and gives CutRemainingPieces a callback that
 * records and shows a step; then it either assembles the report or removes the part files. The
 * functions pass their data through the shared State, so the order of the calls matters: the find
 * is captured after the last step and before the assembly, and it becomes State.LastFind only when
 * no report failure was recorded.
 */
#include "solver/SolveDriver.h"

#include <string>
#include <utility>
#include <vector>

#include "model/Conversions.h"
#include "model/EntryValidation.h"
#include "model/Ports.h"
#include "model/ResultFields.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "report/ReportAssembly.h"
#include "report/ReportFiles.h"
#include "report/ReportLayout.h"
#include "solver/PatternSearch.h"
#include "solver/ProblemPreparation.h"
#include "solver/ResultDisplay.h"
#include "solver/SolvedFindCapture.h"

namespace tresvane {

namespace {

// The reference note is asked for once per click of Find Solution, however many passes run.
void AskForReference() {
  if (!State.ReferenceOn || State.ReferenceAsked) return;
  const std::string answer = Platform().InputBox(
      "Enter Reference to be included in the solution :", "Reference", 1725, 2575);
  State.ReferenceText = Trimmed(answer);
  // Set for an empty answer too, so a later pass does not ask again while the flag stands.
  State.ReferenceAsked = true;
}

// CheckCutLengths runs only on accepted entries; after a rejection the result is false whatever
// CutTooLong holds.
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

void EmptySummary() {
  for (Control field : ResultFieldsInUse().All()) Window().SetText(field, "");
}

// Both ends move to 8310 twips, the middle of the span 7230 to 9390 that Line1 starts with, and
// BarLine draws ends that meet as a dot.
void ShrinkProgressLine() {
  const Control line = State.UseMethodA ? Line1 : Line4;
  Window().SetLineX1(line, 8310);
  Window().Repaint(line);
  Window().SetLineX2(line, 8310);
  Window().Repaint(line);
  if (State.UseMethodB) {
    Window().SetText(MethodBFields.money, "");
    Window().SetText(MethodBFields.money_percent, "");
    Window().SetText(MethodBFields.cost, "");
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
  for (int k = 1; k <= State.StandardCount; ++k) {
    fields.push_back(State.UseMethodA ? txtMon(k) : txtMat(k));
  }
  const std::vector<Control> results = FilledResultFields();
  fields.insert(fields.end(), results.begin(), results.end());
  return fields;
}

// What a pass shows and reports of each step.
void ShowAndReportStep() {
  ShowTotals();
  ShowProgress();
  WriteCuttingLine();
}

void ShowRestingStatus() {
  Window().SetBackColour(txtLong, White);
  Window().Repaint(txtLong);
  Window().SetTextColour(txtLong, Black);
  Window().Repaint(txtLong);
  Window().SetText(txtLong, " ");
  Window().Repaint(txtLong);
}

// Rows beyond StandardCount keep their old BarsToBuy. SolveProblem calls this before it looks at
// the outcome, so an unfinished pass also leaves the bars counted so far.
void TakeBarsToBuy() {
  for (int k = 1; k <= State.StandardCount; ++k) {
    const StandardLength& row = State.StandardLengths(k);
    State.StandardLengths(k).BarsToBuy =
        static_cast<std::int32_t>(State.UseMethodA ? row.BarsA : row.BarsB);
  }
}

// The footer has to go in before the file is closed. Failures are not looked at between these
// steps; SolveProblem asks ReportFailure once, after the last.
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

bool LastPassWroteReport() { return State.Pass.ReportWritten; }

void SolveProblem() {
  // Reset before anything can fail, so that each early return below leaves ReportWritten false.
  State.Pass = ReportPass{};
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

  if (!OpenReportFile()) {
    RemovePartFiles();
    Window().SetCaption(cmdHelpTip, "Help Tip");
    ShowProblemMessage(ReportFailureMessage());
    return;
  }
  WriteReportHeader();
  ResetSolution();
  State.RemainingPieces = State.TotalPieces;

  ShowCalculating();
  const std::vector<Control> filled = FilledFields();
  PaintFields(filled, Yellow);
  std::vector<PlanStep> steps;
  const bool finished = CutRemainingPieces([&steps] {
    steps.push_back(CurrentStep());
    ShowAndReportStep();
  });
  // The display is put back before the outcome is looked at, so a failed pass leaves no yellow
  // fields. It also has to precede the failure message, since ShowRestingStatus blanks the status
  // line.
  PaintFields(filled, White);
  ShowRestingStatus();
  Window().SetCaption(cmdHelpTip, "Help Tip");
  TakeBarsToBuy();

  if (!finished) {
    // The report file is still open on this path, so it is closed before the part files are
    // removed. State.LastFind is left as it was, as on the other failure paths.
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
    ShowProblemMessage(ReportFailureMessage());
    return;
  }
  State.Pass.ReportWritten = true;
  // The text is moved, not copied: from here LastFind owns it, and the clear at the start of the
  // next pass gives JoinedReport a known state again.
  found.report = std::move(State.JoinedReport);
  found.folder = Platform().WorkingDirectory().string();
  State.LastFind = std::move(found);
  ShowDone();
}

}  // namespace tresvane
