#include "report/ReportAssembly.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/RowSorts.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "report/PlanReport.h"
#include "report/ReportFiles.h"
#include "report/ReportLines.h"
#include "report/ReportParts.h"

namespace tresvane {

namespace {

using Lines = std::vector<std::string>;

bool Failed() { return !ReportFailure().empty(); }

// C, the piece columns that the cutting lines use.
int PassUsedColumns() {
  return tresvane::UsedPieceColumns(static_cast<int>(State.MaxLineColumns), PieceColumns());
}

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line.front() == c; }

bool InUse(int k) {
  return State.StandardLengths(k).BarsToBuy >= 1 && State.StandardLengths(k).Length > 0;
}

// Where SortStandardLengths put each row: the sort moves Length, Price and BarsToBuy together and
// keeps rows of equal length in their order, so the n-th row with given values before the sort is
// the n-th row with those values after it.
std::array<int, MaxStandardLengths + 1> SortedPositions(
    const RowTable<StandardLength, MaxStandardLengths>& before) {
  std::array<int, MaxStandardLengths + 1> position{};
  std::array<bool, MaxStandardLengths + 1> taken{};
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const StandardLength& after = State.StandardLengths(k);
    for (int j = 1; j <= MaxStandardLengths; ++j) {
      const StandardLength& row = before(j);
      if (!taken[j] && row.Length == after.Length && row.Price == after.Price &&
          row.BarsToBuy == after.BarsToBuy) {
        taken[j] = true;
        position[j] = k;
        break;
      }
    }
  }
  return position;
}

// The sorted standard row of every cutting line, in the order of the lines; nothing when a line
// carries no step's row, which would leave it out of every group.
std::optional<std::vector<int>> RowsOfLines(
    const std::vector<ReportEntry>& cuts,
    const RowTable<StandardLength, MaxStandardLengths>& before) {
  const auto position = SortedPositions(before);
  std::vector<int> rows;
  for (const ReportEntry& line : cuts) {
    if (line.Row < 1 || line.Row > MaxStandardLengths) return std::nullopt;
    rows.push_back(position[static_cast<std::size_t>(line.Row)]);
  }
  return rows;
}

}  // namespace

void CompactReportColumns() {
  if (Failed()) return;
  std::vector<ReportEntry>& lines = State.Pass.Lines;
  // The unused piece columns lie between the used ones and the waste summary.
  for (ReportEntry& entry : lines) {
    entry.Text = CompactLine(entry.Text, entry.Row != 0, PassUsedColumns(), PieceColumns());
  }
  WritePartFile("tiny2.sol", TextsOf(lines));
}

void SplitReport() {
  if (Failed()) return;
  const std::vector<ReportEntry>& lines = State.Pass.Lines;
  Lines& head = State.Pass.Head;
  std::vector<ReportEntry>& cuts = State.Pass.Cuts;
  Lines& foot = State.Pass.Foot;
  head.clear();
  cuts.clear();
  foot.clear();
  std::size_t next = 0;
  while (next < lines.size() && head.size() < 6) head.push_back(lines[next++].Text);
  while (next < lines.size() && !BeginsWith(lines[next].Text, '-')) cuts.push_back(lines[next++]);
  while (next < lines.size()) foot.push_back(lines[next++].Text);

  const ReportShape shape{PieceColumns(), State.WasteSummaryOn, PricedReport()};
  PutDateAtTableEdge(head, shape, PassUsedColumns(), Platform().Now());
  if (!WritePartFile("thead.sol", head)) return;
  if (!WritePartFile("tiny3.sol", TextsOf(cuts))) return;
  WritePartFile("tfoot.sol", foot);
}

void GroupCuttingLines() {
  // The rows end sorted whether or not the report can be written.
  const RowTable<StandardLength, MaxStandardLengths> before = State.StandardLengths;
  SortStandardLengths();
  if (Failed()) return;
  const std::vector<ReportEntry>& cuts = State.Pass.Cuts;
  const std::optional<std::vector<int>> rows = RowsOfLines(cuts, before);
  if (!rows) {
    NoteReportFailure("last.sol", "its cutting lines do not match the steps");
    return;
  }

  // Rows of equal length each get their own group, in row order.
  std::vector<ReportRow> report_rows(MaxStandardLengths);
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    ReportRow& row = report_rows[static_cast<std::size_t>(k - 1)];
    row.bought = InUse(k);
    if (!row.bought) continue;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      if ((*rows)[i] == k) row.lines.push_back(cuts[i].Text);
    }
    row.group_line = GroupLine(k);
  }
  State.Pass.Groups = GroupedLines(report_rows);
  WritePartFile("tiny4.sol", State.Pass.Groups);
}

void JoinReport() {
  if (Failed()) return;
  Lines report = State.Pass.Head;
  report.insert(report.end(), State.Pass.Groups.begin(), State.Pass.Groups.end());
  report.insert(report.end(), State.Pass.Foot.begin(), State.Pass.Foot.end());
  // The previous report stays as it was unless the new one is written completely.
  const FileOutcome written = WriteLinesReplacing("last.sol", report);
  if (written) {
    State.JoinedReport = std::move(report);
  } else {
    NoteReportFailure("last.sol", written.reason);
  }
  RemovePartFiles();
}

}  // namespace tresvane
