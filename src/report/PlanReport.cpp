/*
 * Lays out the whole report as text lines and can write them to a file. PlanReportLines first
 * builds the heading, cutting and footer lines at full layout width while noting the most piece
 * columns a step uses. It then takes the unused columns out of all of them, moves the date, groups
 * the cutting lines by standard row and joins the parts. That order matters: the columns in use
 * are known only after the last step, and the date is placed by the width of the compacted table.
 */
#include "report/PlanReport.h"

#include <algorithm>

#include "model/Conversions.h"
#include "model/TextFiles.h"
#include "report/ReportLines.h"

namespace tresvane {

namespace {

using Lines = std::vector<std::string>;

// The first `count` characters of the line (all of it when it is shorter).
std::string Head(const std::string& line, int count) {
  // A negative count must become 0 before the cast, or it would turn into a huge size and return
  // the whole line.
  return line.substr(0, std::min(line.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// The rows bought, in report order, each with its cutting lines and bars. A row that is not
// bought but longer than all that are comes first, so that the first group follows a blank line.
std::vector<ReportRow> RowsOfPlan(const Problem& problem, const Plan& plan, const Lines& cuts) {
  std::vector<ReportRow> rows;
  const std::vector<PlanGroup> groups = GroupsInReportOrder(problem, plan);
  const auto longest = std::max_element(
      problem.stock.begin(), problem.stock.end(),
      [](const ProblemStock& a, const ProblemStock& b) { return a.Length < b.Length; });
  // max_element gives the first of the longest rows. If that is row 2 and the first group is row
  // 1, an unbought row goes in front: GroupedLines prints nothing for it but counts its position,
  // which puts the blank line before the first group.
  if (!groups.empty() && longest - problem.stock.begin() + 1 != groups.front().standard_row) {
    rows.emplace_back();
  }
  for (const PlanGroup& group : groups) {
    ReportRow row;
    row.bought = true;
    // Group steps are indices into the plan's steps, so cuts must hold one line per step in the
    // same order.
    for (const std::size_t step : group.steps) row.lines.push_back(cuts[step]);
    const float price = problem.stock[static_cast<std::size_t>(group.standard_row - 1)].Price;
    row.group_line = GroupLine(plan.priced, price, group.bars);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<std::string> HeadingLines(const ReportShape& shape, const std::tm& now) {
  // The title and its rule must stay first, because PutDateAtTableEdge rewrites entries 0 and 1.
  return {TitleLine(shape, now), TitleRuleLine(shape, now), "",
          CaptionLine(shape),    UnitLine(shape),           RuleLine(shape)};
}

CuttingLineText CuttingLine(const Problem& problem, const PlanStep& step, const ReportShape& shape,
                            const StepWaste& money) {
  const float length = problem.stock.at(static_cast<std::size_t>(step.standard_row - 1)).Length;
  // The start is laid out to 16 characters and three blanks follow, which gives the 19 that
  // CompactLine reckons with before the first piece column.
  CuttingLineText line{StepStart(length, step.bars) + Blanks(3), 0};
  // Used columns follow each other from column 20; the unused ones become blanks at the end.
  for (std::size_t i = 0; i < problem.cuts.size() && i < step.pieces.size(); ++i) {
    if (step.pieces[i] <= 0) continue;
    line.text += PieceColumn(step.pieces[i], problem.cuts[i].Length, line.columns == 0);
    ++line.columns;
  }
  // A piece column is 14 wide: with 4 in the layout and 2 used, 28 blanks hold the waste summary
  // in its place.
  line.text += Blanks(14 * (shape.columns - line.columns));
  if (shape.waste && step.waste > 0) {
    line.text +=
        StepWasteSummary(step.bars, step.waste, shape.priced, money.bar_money, money.step_money);
  }
  return line;
}

std::vector<std::string> FooterLines(const ReportShape& shape, const FooterFigures& figures) {
  const PlanTotals& totals = figures.totals;
  Lines lines = {
      RuleLine(shape),
      MethodLine(shape, figures.method, figures.wasted_bars, totals.material_waste,
                 totals.money_waste),
      CostLine(shape.priced, totals.cost),
      PercentLine(shape, totals.cost, totals.material_waste_percent, totals.money_waste_percent)};
  // A saw cut takes material from every bar: the report says with which width it was made.
  if (figures.saw_cut != 0) {
    lines.push_back("Saw Cut        =>   " +
                    FormatByPattern(DecimalValue(figures.saw_cut), "######0.00"));
  }
  if (figures.reference != nullptr) {
    lines.push_back("");
    // The "R" at the front of this line is what makes CompactLine leave it whole.
    lines.push_back("Reference      =>   " + *figures.reference);
  }
  return lines;
}

int UsedPieceColumns(int most_used, int columns) {
  // The lower bound falls to 0 when the layout has no columns, since std::clamp needs it no higher
  // than the upper one. With 4 columns, a most_used of 0 gives 1 and 6 gives 4.
  return std::clamp(most_used, std::min(columns, 1), columns);
}

std::string CompactLine(const std::string& line, bool cutting_line, int used, int columns) {
  if (!line.empty() && line.front() == 'R') return line;
  const auto removed = static_cast<std::size_t>(std::max(14 * (columns - used), 0));
  // With 2 of 4 columns used, cut is 14 * 2 + 19 = 47 and removed is 28, so the characters at
  // index 47 to 74 go.
  auto cut = static_cast<std::size_t>(14 * used + 19);
  if (removed == 0 || line.size() <= cut) return line;
  // The blanks of the unused columns follow the last piece column, which ends in a digit.
  while (cutting_line) {
    // Anything printed inside the stretch to be removed belongs to an overlong figure, so the cut
    // moves behind it. With 1 of 2 columns used and a piece column of 16 characters, cut goes from
    // 33 to 35 and the blanks at 35 to 48 are removed; the next figure lies in the waste summary
    // and ends the loop.
    const std::size_t figure = line.find_first_not_of(' ', cut);
    if (figure == std::string::npos || figure >= cut + removed) break;
    cut = figure + 1;
  }
  const std::string rest = line.size() > cut + removed ? line.substr(cut + removed) : "";
  return line.substr(0, cut) + rest;
}

void PutDateAtTableEdge(std::vector<std::string>& head, const ReportShape& shape, int used,
                        const std::tm& now) {
  // With the waste summary, the title lines already carry the date and time at their right end.
  if (shape.waste || head.size() < 2) return;
  if (used <= 1) {
    head[0] = Head(head[0], 33);
    head[1] = Head(head[1], 33);
  } else {
    // Both lines end at 14 * used + 19: the date has 11 characters after + 8, the time 8 after +
    // 11. For 2 columns that is column 47.
    head[0] = Head(head[0], 14 * used + 8) + FormatClock(now, "dd-mmm-yyyy");
    head[1] = Head(head[1], 14 * used + 11) + FormatClock(now, "hh:mm AM/PM");
  }
}

std::vector<std::string> GroupedLines(const std::vector<ReportRow>& rows) {
  Lines groups;
  for (std::size_t position = 0; position < rows.size(); ++position) {
    const ReportRow& row = rows[position];
    if (!row.bought) continue;
    // The test is on the position among all rows, not on the groups written so far, so an unbought
    // row in front still brings the blank line.
    if (position > 0) groups.push_back(" ");
    groups.insert(groups.end(), row.lines.begin(), row.lines.end());
    groups.push_back(row.group_line);
  }
  return groups;
}

std::vector<std::string> PlanReportLines(const Problem& problem, const Plan& plan,
                                         const PlanReportSettings& settings) {
  const ReportShape shape{std::clamp(static_cast<int>(problem.cuts.size()), 0, 4),
                          settings.waste_summary, plan.priced};
  Lines head = HeadingLines(shape, settings.now);
  Lines cuts;
  int most_used = 0;
  std::int64_t wasted_bars = 0;
  for (const PlanStep& step : plan.steps) {
    CuttingLineText line = CuttingLine(problem, step, shape, WasteOfStep(problem, step));
    most_used = std::max(most_used, line.columns);
    // Counts bars, not steps: a step of 3 bars with waste adds 3.
    if (shape.waste && step.waste > 0) wasted_bars += step.bars;
    cuts.push_back(std::move(line.text));
  }
  // The figures only point to the plan's reference, so they must not outlive the plan.
  FooterFigures figures{settings.method, static_cast<float>(wasted_bars), plan.totals,
                        problem.saw_cut, settings.reference ? &plan.reference : nullptr};
  Lines foot = FooterLines(shape, figures);

  const int used = UsedPieceColumns(most_used, shape.columns);
  for (std::string& line : head) line = CompactLine(line, false, used, shape.columns);
  for (std::string& line : cuts) line = CompactLine(line, true, used, shape.columns);
  for (std::string& line : foot) line = CompactLine(line, false, used, shape.columns);
  PutDateAtTableEdge(head, shape, used, settings.now);

  Lines report = head;
  for (std::string& line : GroupedLines(RowsOfPlan(problem, plan, cuts))) {
    report.push_back(std::move(line));
  }
  report.insert(report.end(), foot.begin(), foot.end());
  return report;
}

SolvedFind WithOtherPlan(const SolvedFind& find, const Plan& plan,
                         const PlanReportSettings& settings) {
  // The copy keeps the problem, whose rows the new plan's steps must refer to; the Find passed in
  // stays as it was.
  SolvedFind other = find;
  other.plan = plan;
  other.report = PlanReportLines(find.problem, plan, settings);
  return other;
}

FileOutcome WritePlanReport(const std::string& path, const std::vector<std::string>& lines) {
  return WriteLinesReplacing(path, lines);
}

}  // namespace tresvane
