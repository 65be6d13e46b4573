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
    if (row >= 1 && row <= bars.size()) bars[row - 1] += step.bars;
  }
  return bars;
}

std::vector<PlanGroup> GroupsInReportOrder(const Problem& problem, const Plan& plan) {
  const std::vector<std::int32_t> bars = BarsToBuy(problem, plan);
  std::vector<int> rows(problem.stock.size());
  std::iota(rows.begin(), rows.end(), 1);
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
    const ProblemStock& stock = problem.stock.at(static_cast<std::size_t>(step.standard_row - 1));
    const float figure = method == Method::A ? stock.Price : stock.Length;
    value += std::llround(static_cast<double>(figure) * 100.0) * step.bars;
  }
  return static_cast<double>(value) / 100.0;
}

double OffcutAfterCuts(const Problem& problem, const PlanStep& step) {
  if (problem.saw_cut == 0) return DecimalValue(step.waste);
  // In whole hundredths, as the pattern search counts, so the figure is exact.
  const auto row = static_cast<std::size_t>(step.standard_row - 1);
  if (row >= problem.stock.size()) return 0;
  double left = Hundredths(problem.stock[row].Length);
  for (std::size_t i = 0; i < step.pieces.size() && i < problem.cuts.size(); ++i) {
    left -= static_cast<double>(step.pieces[i]) * Hundredths(problem.cuts[i].Length);
  }
  left -= static_cast<double>(PiecesPerBar(step)) * Hundredths(problem.saw_cut);
  return std::max(0.0, std::round(left)) / 100;
}

}  // namespace tresvane
