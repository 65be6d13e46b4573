#pragma once

// A schedule kept as a value, written as a report in the layout of "last.sol": the heading, one
// cutting line per step grouped by standard length, longest first, each group closed by its
// price and bars, and the footer with the schedule's totals. Reads no global.

#include <ctime>
#include <string>
#include <vector>

#include "model/FileAccess.h"
#include "model/Plan.h"

namespace tresvane {

// The heading of the optimal plan's report where it is printed beside the greedy one.
inline constexpr const char* OptimalReportHeading = "Best possible schedule (Method O)";
// The heading of its cutting plan.
inline constexpr const char* OptimalPlanTitle = "Best possible schedule";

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

}  // namespace tresvane
