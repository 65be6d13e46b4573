#pragma once

// The one writer of the report in the layout of "last.sol": the heading, one cutting line per
// step grouped by standard length, longest first, each group closed by its price and bars, and
// the footer with the schedule's totals. It takes values and reads no global. A Find's pass
// writes its part files with these same steps (ReportLayout.h, ReportAssembly.h), each from the
// values of its problem and step; a kept plan is written whole by PlanReportLines.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileAccess.h"
#include "model/Plan.h"
#include "report/ReportFields.h"

namespace tresvane {

// The heading of the optimal plan's report and of its cutting plan where they are printed beside
// the greedy ones.
inline constexpr const char* OptimalPlanTitle = "Best possible schedule";
inline constexpr const char* OptimalReportHeading = OptimalPlanTitle;

struct PlanReportSettings {
  bool waste_summary = false;
  bool reference = false;      // print the plan's reference line
  std::string method = "O  ";  // the three characters after "Method Used    => "
  std::tm now{};               // the date and time printed in the heading
};

// The lines of the report, without line ends.
std::vector<std::string> PlanReportLines(const Problem& problem, const Plan& plan,
                                         const PlanReportSettings& settings);

// The Find with another plan of its problem in place of its own, and that plan's report: what
// draws, prints and exports the optimum beside the greedy schedule.
SolvedFind WithOtherPlan(const SolvedFind& find, const Plan& plan,
                         const PlanReportSettings& settings);

// Writes the lines to `path` with CR LF line ends, replacing the file only by a complete new
// one; not ok, with the reason, when it cannot be written.
FileOutcome WritePlanReport(const std::string& path, const std::vector<std::string>& lines);

// The steps of the writer. The lines are first laid out for every cutting row (shape.columns of
// them), then the columns no line uses are taken out.

// The six heading lines.
std::vector<std::string> HeadingLines(const ReportShape& shape, const std::tm& now);

struct CuttingLineText {
  std::string text;
  int columns = 0;  // piece columns the step uses
};
// The line of one step: its standard length and bars, its piece columns one after the other,
// blanks for the columns it does not use and, when shape.waste is set and the bar leaves an
// offcut, its waste summary with the step's money figures.
CuttingLineText CuttingLine(const Problem& problem, const PlanStep& step, const ReportShape& shape,
                            const StepWaste& money);

struct FooterFigures {
  std::string_view method;  // the three characters after "Method Used    => "
  float wasted_bars = 0;    // bars listed with an offcut
  PlanTotals totals;
  float saw_cut = 0;                       // a line of its own when it is not 0
  const std::string* reference = nullptr;  // the reference note, when it is printed
};
// The closing lines.
std::vector<std::string> FooterLines(const ReportShape& shape, const FooterFigures& figures);

// C, the piece columns the report keeps: the most any cutting line uses, at least one when the
// layout has any, at most the layout's.
int UsedPieceColumns(int most_used, int columns);

// The line without the blank piece columns `used` + 1 to `columns`, which lie between the used
// columns and the waste summary; the reference line (first character "R") is never cut. In a
// cutting line a piece figure printed whole may have pushed those blanks to the right.
std::string CompactLine(const std::string& line, bool cutting_line, int used, int columns);

// Without the waste summary the date and the time end at the right edge of the table, when it has
// room for them (`used` above 1); otherwise heading lines 1 and 2 are cut to 33 characters.
void PutDateAtTableEdge(std::vector<std::string>& head, const ReportShape& shape, int used,
                        const std::tm& now);

// One standard row in report order (longest first): whether it is bought, its cutting lines in
// the order of the solve and its group line.
struct ReportRow {
  bool bought = false;
  std::vector<std::string> lines;
  std::string group_line;
};
// Each bought row's lines and its group line, with a line of one blank before the group of every
// row but the first.
std::vector<std::string> GroupedLines(const std::vector<ReportRow>& rows);

}  // namespace tresvane
