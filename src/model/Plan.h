#pragma once

// A solved problem as a value: the problem as the last Find validated it and the schedule it
// produced. What draws, prints, exports or improves a schedule takes these values and never reads
// a printed report back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Method.h"

namespace tresvane {

struct ProblemStock {
  float Length = 0;
  float Price = 0;  // 0 means no price is known
  friend bool operator==(const ProblemStock&, const ProblemStock&) = default;
};

struct ProblemCut {
  float Length = 0;
  std::int32_t Quantity = 0;  // pieces asked for
  friend bool operator==(const ProblemCut&, const ProblemCut&) = default;
};

// The rows in the order the Find took them (sorted, or the better order of the Advanced search).
struct Problem {
  std::vector<ProblemStock> stock;
  std::vector<ProblemCut> cuts;
  float saw_cut = 0;  // width of the saw cut in the length unit; 0 takes no material
  friend bool operator==(const Problem&, const Problem&) = default;
};

// Bars of one standard row all cut alike.
struct PlanStep {
  int standard_row = 0;  // 1-based row of Problem::stock
  std::int32_t bars = 0;
  std::vector<std::int32_t> pieces;  // pieces of one bar, one count per row of Problem::cuts
  float waste = 0;                   // of one bar: what is not in pieces, two decimals
  friend bool operator==(const PlanStep&, const PlanStep&) = default;
};

// The figures of the report's footer, rounded to two decimals.
struct PlanTotals {
  double cost = 0;
  double length_bought = 0;
  double material_waste = 0;
  double material_waste_percent = 0;
  double money_waste = 0;
  double money_waste_percent = 0;
  friend bool operator==(const PlanTotals&, const PlanTotals&) = default;
};

// What one step adds: the money one bar and all its bars waste and the material all its bars
// waste, each rounded to two decimals.
struct StepWaste {
  double bar_money = 0;
  double step_money = 0;
  double step_material = 0;
  friend bool operator==(const StepWaste&, const StepWaste&) = default;
};

// Adds n bars of length ls at price ps, each leaving the offcut w, to the totals, every figure
// rounded to two decimals right after it is computed; the money waste of a bar is its offcut at
// the bar's price per unit length. The money percentage is kept only when `priced` (Method A, or
// every standard length has a price). Returns the step's own figures.
StepWaste AddStepToPlanTotals(PlanTotals& totals, bool priced, double n, double w, double ls,
                              double ps);

struct Plan {
  Method method = Method::A;
  bool advanced = false;        // the Advanced search ran for it
  bool priced = false;          // the money figures mean something (Method A, or every row priced)
  std::vector<PlanStep> steps;  // in the order the solve took them
  PlanTotals totals;
  std::string reference;  // the reference note, empty when there is none
  friend bool operator==(const Plan&, const Plan&) = default;
};

struct SolvedFind {
  Problem problem;
  Plan plan;
  std::vector<std::string> report;  // the lines of "last.sol" as this Find wrote them
  std::string folder;               // the working folder "last.sol" was written into
  friend bool operator==(const SolvedFind&, const SolvedFind&) = default;
};

// The totals of the report's footer for these steps, added one after the other as a Find adds
// them, the figures taken as the decimals they stand for. `priced`: Method A, or every standard
// length has a price; `method` decides nothing beyond it.
PlanTotals TotalsOfSteps(const Problem& problem, Method method, bool priced,
                         const std::vector<PlanStep>& steps);

// What one step of the plan adds, as the report's waste summary prints it.
StepWaste WasteOfStep(const Problem& problem, const PlanStep& step);

// Bars to buy of each stock row (index 0 is row 1): the sum of the bars of its steps.
std::vector<std::int32_t> BarsToBuy(const Problem& problem, const Plan& plan);

// The steps of one standard row that is bought, as the report groups them.
struct PlanGroup {
  int standard_row = 0;            // 1-based row of Problem::stock
  std::vector<std::size_t> steps;  // indices into Plan::steps, in the order of the solve
  std::int32_t bars = 0;           // bars to buy of the row
  friend bool operator==(const PlanGroup&, const PlanGroup&) = default;
};

// The rows bought, longest first and rows of equal length in row order, as the report lists them.
std::vector<PlanGroup> GroupsInReportOrder(const Problem& problem, const Plan& plan);

// What is left of one bar of the step after its pieces and the cuts that part them from it,
// max(0, L - sum c(i) l(i) - n k) with n pieces and saw cut k, to two decimals. Without a saw
// cut it is the step's waste.
double OffcutAfterCuts(const Problem& problem, const PlanStep& step);

// What a schedule costs under the method: its price (A) or its length bought (B), from its steps,
// summed in whole hundredths so that equal schedules compare equal whatever their order.
double ScheduleValue(const Problem& problem, Method method, const Plan& plan);

// The pieces of one bar of the step.
std::int32_t PiecesPerBar(const PlanStep& step);

}  // namespace tresvane
