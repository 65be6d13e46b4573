/*
 * Derives the figures of a solved schedule from its steps: bars to buy, groups for the report,
 * value, offcuts and waste. Steps name their stock row from 1, so one is subtracted before
 * indexing. ScheduleValue, and OffcutAfterCuts when there is a saw cut, count in whole hundredths,
 * while the footer totals are doubles rounded after each operation. Those totals grow in
 * AddStepToPlanTotals alone, which TotalsOfSteps and WasteOfStep reach through AddStep.
 */
#include "model/Plan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/Conversions.h"

namespace tresvane {

std::vector<std::int32_t> BarsToBuy(const Problem& problem, const Plan& plan) {
  std::vector<std::int32_t> bars(problem.stock.size(), 0);
  for (const PlanStep& step : plan.steps) {
    const auto row = static_cast<std::size_t>(step.standard_row);
    // Row 0 and rows past the stock are skipped; a negative row becomes a huge unsigned number and
    // is skipped too.
    if (row >= 1 && row <= bars.size()) bars[row - 1] += step.bars;
  }
  return bars;
}

std::vector<PlanGroup> GroupsInReportOrder(const Problem& problem, const Plan& plan) {
  const std::vector<std::int32_t> bars = BarsToBuy(problem, plan);
  std::vector<int> rows(problem.stock.size());
  std::iota(rows.begin(), rows.end(), 1);
  // Stable, so that rows of equal length stay in the row order iota gave them.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return problem.stock[static_cast<std::size_t>(a - 1)].Length >
           problem.stock[static_cast<std::size_t>(b - 1)].Length;
  });
  std::vector<PlanGroup> groups;
  for (const int row : rows) {
    if (bars[static_cast<std::size_t>(row - 1)] < 1) continue;
    PlanGroup group{row, {}, bars[static_cast<std::size_t>(row - 1)]};
    for (std::size_t s = 0; s < plan.steps.size(); ++s) {
      if (plan.steps[s].standard_row == row) group.steps.push_back(s);
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

std::int32_t PiecesPerBar(const PlanStep& step) {
  return std::accumulate(step.pieces.begin(), step.pieces.end(), std::int32_t{0});
}

double ScheduleValue(const Problem& problem, Method method, const Plan& plan) {
  std::int64_t value = 0;
  for (const PlanStep& step : plan.steps) {
    // A row outside the stock throws here, row 0 included, as 0 - 1 wraps to a huge index.
    const ProblemStock& stock = problem.stock.at(static_cast<std::size_t>(step.standard_row - 1));
    value += Hundredths(method == Method::A ? stock.Price : stock.Length) * step.bars;
  }
  return static_cast<double>(value) / 100.0;
}

double OffcutAfterCuts(const Problem& problem, const PlanStep& step) {
  if (problem.saw_cut == 0) return DecimalValue(step.waste);
  // In whole hundredths, as the pattern search counts, so the figure is exact.
  const auto row = static_cast<std::size_t>(step.standard_row - 1);
  if (row >= problem.stock.size()) return 0;
  std::int64_t left = Hundredths(problem.stock[row].Length);
  for (std::size_t i = 0; i < step.pieces.size() && i < problem.cuts.size(); ++i) {
    left -= step.pieces[i] * Hundredths(problem.cuts[i].Length);
  }
  // Each piece costs one cut, the last one to part it from the offcut: 600 with three pieces of
  // 190 and a cut of 0.5 leaves 600 - 570 - 1.5 = 28.5.
  left -= PiecesPerBar(step) * Hundredths(problem.saw_cut);
  return static_cast<double>(std::max<std::int64_t>(0, left)) / 100;
}

StepWaste AddStepToPlanTotals(PlanTotals& t, bool priced, double n, double w, double ls,
                              double ps) {
  StepWaste step;
  step.bar_money = ls > 0 ? RoundTo2ByFormat(w * ps / ls) : 0;
  // Built on the rounded money of one bar: an offcut of 0.5 from a bar of 6 at price 10 wastes
  // 0.83, so four bars waste 3.32, not 3.33. Multiplying before rounding would change the printed
  // figures.
  step.step_money = RoundTo2ByFormat(n * step.bar_money);
  step.step_material = RoundTo2ByFormat(n * w);
  t.money_waste = RoundTo2ByFormat(t.money_waste + step.step_money);
  t.material_waste = RoundTo2ByFormat(t.material_waste + step.step_material);
  t.length_bought = RoundTo2ByFormat(t.length_bought + ls * n);
  t.cost = RoundTo2ByFormat(t.cost + ps * n);
  // Percentages are worked out anew from the running totals, not added up; with a zero cost the
  // old value stays.
  if (priced && t.cost > 0) t.money_waste_percent = RoundTo2ByFormat(t.money_waste * 100 / t.cost);
  if (t.length_bought > 0) {
    t.material_waste_percent = RoundTo2ByFormat(t.material_waste * 100 / t.length_bought);
  }
  return step;
}

namespace {

// The step added to the totals as the decimals its figures stand for.
StepWaste AddStep(PlanTotals& totals, const Problem& problem, bool priced, const PlanStep& step) {
  const ProblemStock& stock = problem.stock.at(static_cast<std::size_t>(step.standard_row - 1));
  return AddStepToPlanTotals(totals, priced, step.bars, DecimalValue(step.waste),
                             DecimalValue(stock.Length), DecimalValue(stock.Price));
}

}  // namespace

PlanTotals TotalsOfSteps(const Problem& problem, Method method, bool priced,
                         const std::vector<PlanStep>& steps) {
  PlanTotals totals;
  // The steps go in list order, because rounding after each one can make the sums depend on it.
  for (const PlanStep& step : steps) AddStep(totals, problem, priced || method == Method::A, step);
  return totals;
}

StepWaste WasteOfStep(const Problem& problem, const PlanStep& step) {
  // The step's own figures never read the totals, so empty ones that are then dropped give the
  // same result.
  PlanTotals scratch;
  return AddStep(scratch, problem, true, step);
}

}  // namespace tresvane
