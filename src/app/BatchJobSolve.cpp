#include "app/BatchJobSolve.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/BatchFailure.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"
#include "optimum/SideBySide.h"

namespace tresvane {

namespace {

// What follows the search grows with the plan as the first plan's own work does, and runs on the
// same machine under the same load: it takes about the first plan's time, times these (measured
// on workshop jobs of 1000 and 3000 part rows, with room to spare).
constexpr double FinishWeight = 2;  // the search's last plans and the printed figures
constexpr double JsonWeight = 6;
constexpr double CutListWeight = 4;
constexpr double PdfWeight = 40;
constexpr double LabelsWeight = 250;
// A run however small: starting the outputs, the process's own end.
constexpr std::chrono::milliseconds FinishFloor{40};

// The outputs of every material follow the solve; this material's first plan stands for each's.
// The shopping list is a line per stock row, next to nothing beside the others.
std::chrono::steady_clock::duration FinishTime(const BatchTime& time,
                                               std::chrono::steady_clock::duration first_plan) {
  const BatchOptions& options = time.options;
  double weight = FinishWeight;
  if (!options.json.empty()) weight += JsonWeight;
  if (!options.cut_list.empty()) weight += CutListWeight;
  if (!options.pdf.empty()) weight += PdfWeight;
  if (!options.labels.empty()) weight += LabelsWeight;
  weight *= static_cast<double>(std::max<std::size_t>(time.materials, 1));
  return FinishFloor +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(first_plan * weight);
}

}  // namespace

// The time limit is only the search's safety stop: its work limits, in proportion to the time
// limit, decide where it ends, so that the same job and limit give the same plan.
JobPlan SearchJobForBatch(const Job& job, const BatchTime& time) {
  const auto before = std::chrono::steady_clock::now();
  const JobPlan first = FirstPlan(job);
  const auto first_plan = std::chrono::steady_clock::now() - before;
  SearchBudget budget = JobBudget(time.limit);
  budget.deadline = time.started + time.limit - FinishTime(time, first_plan);
  return ImproveFirstPlan(job, first, budget);
}

BatchJobSolve SolveJobForBatch(const Job& job, const BatchTime& time, const JobSearch& search) {
  try {
    return {search(job, time), ""};
  } catch (...) {
    return {std::nullopt, CauseOfCurrentException()};
  }
}

BatchOrderSolve SolveOrderForBatch(const Order& order, const BatchTime& time,
                                   const JobSearch& search) {
  const std::size_t count = order.materials.size();
  BatchTime each = time;
  each.materials = count;
  // Each search has its own barrier, so nothing crosses from one thread to another.
  std::vector<std::string> failures(count);
  std::vector<JobPlan> plans = SolveSideBySide(count, [&](std::size_t m) {
    BatchJobSolve solved = SolveJobForBatch(JobOfMaterial(order, m), each, search);
    failures[m] = std::move(solved.failure);
    return solved.plan ? std::move(*solved.plan) : JobPlan{};
  });
  for (std::size_t m = 0; m < count; ++m) {
    if (failures[m].empty()) continue;
    if (IsPlainJob(order)) return {std::nullopt, failures[m]};
    return {std::nullopt, order.materials[m].name + ": " + failures[m]};
  }
  return {OrderPlan{std::move(plans)}, ""};
}

}  // namespace tresvane
