#include "model/PlanAsJob.h"

#include "model/Conversions.h"

namespace tresvane {

Job JobOfProblem(const Problem& problem, Method method) {
  Job job;
  job.method = method;
  job.saw_cut = DecimalValue(problem.saw_cut);
  for (const ProblemStock& row : problem.stock) {
    StockRow stock;
    stock.length = DecimalValue(row.Length);
    if (row.Price != 0) stock.price = DecimalValue(row.Price);
    job.stock.push_back(stock);
  }
  for (const ProblemCut& row : problem.cuts) {
    job.parts.push_back({DecimalValue(row.Length), row.Quantity, ""});
  }
  return job;
}

JobPlan JobPlanOfPlan(const Problem& problem, const Plan& plan) {
  const Job job = JobOfProblem(problem, plan.method);
  std::vector<JobStep> steps;
  for (const PlanStep& step : plan.steps) {
    const int row = step.standard_row - 1;
    if (row < 0 || static_cast<std::size_t>(row) >= job.stock.size()) continue;
    JobStep converted{row, step.bars, step.pieces};
    converted.pieces.resize(job.parts.size(), 0);
    steps.push_back(std::move(converted));
  }
  JobPlan converted = PlanOfSteps(job, std::move(steps));
  converted.status = JobStatus::BestFound;
  converted.stopped_by = StopReason::WorkLimit;
  return converted;
}

Plan PlanOfJobPlan(const Problem& problem, Method method, const JobPlan& plan, const Plan& like) {
  const Job job = JobOfProblem(problem, method);
  Plan converted;
  converted.method = method;
  converted.priced = like.priced;
  converted.reference = like.reference;
  for (const JobStep& step : plan.steps) {
    // The waste of a bar is all that is not in pieces, the saw cuts too: in whole hundredths.
    std::int64_t waste = JobHundredths(job.stock.at(static_cast<std::size_t>(step.stock)).length);
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      waste -= std::int64_t{step.pieces[i]} * JobHundredths(job.parts.at(i).length);
    }
    converted.steps.push_back({step.stock + 1, static_cast<std::int32_t>(step.bars), step.pieces,
                               ToFloat(static_cast<double>(waste) / 100.0)});
  }
  converted.totals = TotalsOfSteps(problem, method, converted.priced, converted.steps);
  return converted;
}

}  // namespace tresvane
