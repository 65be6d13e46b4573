#include "model/Plan.h"

namespace tresvane {

std::vector<std::int32_t> BarsToBuy(const Problem& problem, const Plan& plan) {
  std::vector<std::int32_t> bars(problem.stock.size(), 0);
  for (const PlanStep& step : plan.steps) {
    const auto row = static_cast<std::size_t>(step.standard_row);
    if (row >= 1 && row <= bars.size()) bars[row - 1] += step.bars;
  }
  return bars;
}

}  // namespace tresvane
