#include "optimum/OptimumPlan.h"

#include "model/Conversions.h"

namespace tresvane {

namespace {

double Round2(double x) { return RoundTo2ByFormat(x); }

// One step added to the totals, in the order of the method's own bookkeeping.
void AddStep(PlanTotals& t, Method method, bool priced, double n, double w, double ls, double ps) {
  const double bar_money_waste = ls > 0 ? Round2(w * ps / ls) : 0;
  const double step_money_waste = Round2(n * bar_money_waste);
  const double step_material_waste = Round2(n * w);
  t.money_waste = Round2(t.money_waste + step_money_waste);
  t.material_waste = Round2(t.material_waste + step_material_waste);
  t.length_bought = Round2(t.length_bought + ls * n);
  t.cost = Round2(t.cost + ps * n);
  if ((method == Method::A || priced) && t.cost > 0) {
    t.money_waste_percent = Round2(t.money_waste * 100 / t.cost);
  }
  if (t.length_bought > 0) {
    t.material_waste_percent = Round2(t.material_waste * 100 / t.length_bought);
  }
}

}  // namespace

PlanTotals TotalsOfSteps(const Problem& problem, Method method, bool priced,
                         const std::vector<PlanStep>& steps) {
  PlanTotals totals;
  for (const PlanStep& step : steps) {
    const ProblemStock& stock = problem.stock.at(static_cast<std::size_t>(step.standard_row - 1));
    AddStep(totals, method, priced, step.bars, DecimalValue(step.waste), DecimalValue(stock.Length),
            DecimalValue(stock.Price));
  }
  return totals;
}

namespace optimum {

Plan PlanOfColumns(const Problem& problem, const IntegerJob& job, Method method, const Plan& greedy,
                   const std::vector<Column>& columns) {
  Plan plan;
  plan.method = method;
  plan.priced = greedy.priced;
  plan.reference = greedy.reference;
  for (const Column& column : columns) {
    const IntegerJob::Stock& stock = job.stock[static_cast<std::size_t>(column.pattern.stock)];
    PlanStep step;
    step.standard_row = stock.row + 1;
    step.bars = static_cast<std::int32_t>(column.bars);
    step.pieces.assign(problem.cuts.size(), 0);
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      step.pieces[static_cast<std::size_t>(job.cuts[i].row)] =
          static_cast<std::int32_t>(column.pattern.counts[i]);
    }
    const std::int64_t waste = stock.length - PiecesLength(job, column.pattern);
    step.waste = ToFloat(static_cast<double>(waste) / 100.0);
    plan.steps.push_back(std::move(step));
  }
  plan.totals = TotalsOfSteps(problem, method, plan.priced, plan.steps);
  return plan;
}

}  // namespace optimum
}  // namespace tresvane
