#include "model/PlanAsJob.h"

namespace tresvane {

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

}  // namespace tresvane
