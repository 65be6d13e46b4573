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
#include "report/ReportFiles.h"
#include "report/ReportLines.h"
#include "report/ReportParts.h"

namespace tresvane {

namespace {

using Lines = std::vector<std::string>;

bool Failed() { return !ReportFailure().empty(); }

// C, the piece columns that the cutting lines use: at least one when there are any, at most the
// layout's.
int UsedPieceColumns() {
  const int n = PieceColumns();
  return std::clamp(static_cast<int>(State.MaxLineColumns), std::min(n, 1), n);
}

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line.front() == c; }

// The first `count` characters of the line (all of it when it is shorter).
std::string Head(const std::string& line, int count) {
  return line.substr(0, std::min(line.size(), static_cast<std::size_t>(count)));
}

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
  const int keep = 14 * UsedPieceColumns() + 19;
  const auto from = static_cast<std::size_t>(14 * PieceColumns() + 20);
  for (ReportEntry& entry : lines) {
    std::string& line = entry.Text;
    if (BeginsWith(line, 'R')) continue;  // the reference note is never cut
    std::string rest = line.size() >= from ? line.substr(from - 1) : std::string();
    line = Head(line, keep) + rest;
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

  // Without the waste summary the date and time end at the right edge of the table, when it
  // has room for them.
  if (!State.WasteSummaryOn && head.size() >= 2) {
    const int c = UsedPieceColumns();
    if (c <= 1) {
      head[0] = Head(head[0], 33);
      head[1] = Head(head[1], 33);
    } else {
      const std::tm now = Platform().Now();
      head[0] = Head(head[0], 14 * c + 8) + FormatClock(now, "dd-mmm-yyyy");
      head[1] = Head(head[1], 14 * c + 11) + FormatClock(now, "hh:mm AM/PM");
    }
  }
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
  Lines& groups = State.Pass.Groups;
  groups.clear();
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    if (InUse(k)) {
      for (std::size_t i = 0; i < cuts.size(); ++i) {
        if ((*rows)[i] == k) groups.push_back(cuts[i].Text);
      }
      groups.push_back(GroupLine(k));
    }
    if (k < MaxStandardLengths && InUse(k + 1)) groups.push_back(" ");
  }
  WritePartFile("tiny4.sol", groups);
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
