// The optimiser on jobs of any size, started from the first plan: the seeded workshop jobs of
// JobFamilies.h (bars on hand, trims, a saw cut and remnants) at 10 to 500 part rows, and the
// classic families of one stock length. Each benchmark runs its jobs once and reports how many
// were proven, the median and worst time, and the worst gap to the bound.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "JobFamilies.h"
#include "model/JobPlan.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane::bench {
namespace {

constexpr int kWorkshopJobs = 12;

void Run(benchmark::State& bench, const std::vector<const Job*>& jobs, double seconds) {
  std::vector<double> times;
  int proven = 0, by_time = 0, invalid = 0;
  double worst_gap = 0, start_excess = 0, pieces = 0;
  for (auto _ : bench) {
    times.clear();
    proven = by_time = invalid = 0;
    worst_gap = start_excess = pieces = 0;
    for (const Job* job : jobs) {
      SearchBudget budget;
      budget.time_cap = std::chrono::milliseconds(static_cast<int>(seconds * 1000));
      const auto begin = std::chrono::steady_clock::now();
      const JobPlan start = FirstPlan(*job);
      const JobPlan plan = OptimiseJob(*job, start, budget);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
              .count());
      invalid += CheckJobSteps(*job, plan.steps, false).empty() ? 0 : 1;
      proven += plan.stopped_by == StopReason::Proven ? 1 : 0;
      by_time += plan.stopped_by == StopReason::TimeLimit ? 1 : 0;
      const double value = JobPlanValue(*job, plan);
      if (value > 0) {
        worst_gap = std::max(worst_gap, (value - plan.lower_bound) / value * 100);
        start_excess += (JobPlanValue(*job, start) - value) / value * 100;
      }
      for (const PartRow& part : job->parts) pieces += part.quantity;
    }
  }
  std::sort(times.begin(), times.end());
  bench.counters["jobs"] = static_cast<double>(times.size());
  bench.counters["pieces_per_job"] = pieces / static_cast<double>(jobs.size());
  bench.counters["proven"] = proven;
  bench.counters["time_limit"] = by_time;
  bench.counters["invalid"] = invalid;
  bench.counters["median_ms"] = times[times.size() / 2];
  bench.counters["worst_ms"] = times.back();
  bench.counters["worst_gap_pct"] = worst_gap;
  bench.counters["first_plan_excess_pct"] = start_excess / static_cast<double>(jobs.size());
}

const std::vector<FamilyJob>& Literature() {
  static const std::vector<FamilyJob> jobs = JobFamilies(1919).LiteratureSet(1);
  return jobs;
}

// Workshop jobs of each material with this many part rows and four stock rows (offcuts on hand
// beside the bars to buy).
void BM_Workshop(benchmark::State& bench, int part_rows, Material material) {
  JobFamilies families(19 + static_cast<unsigned>(part_rows));
  std::vector<Job> made;
  for (int n = 0; n < kWorkshopJobs; ++n) made.push_back(families.Workshop(material, part_rows, 4));
  std::vector<const Job*> jobs;
  for (const Job& job : made) jobs.push_back(&job);
  Run(bench, jobs, 10);
}

void Register() {
  for (const int rows : {10, 50, 100, 500}) {
    for (const Material material : {Material::Aluminium, Material::Steel, Material::Timber}) {
      const std::string name = "BM_Workshop/" + std::to_string(rows) + "/" +
                               (material == Material::Aluminium ? "aluminium"
                                : material == Material::Steel   ? "steel"
                                                                : "timber");
      benchmark::RegisterBenchmark(name.c_str(), BM_Workshop, rows, material)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  std::map<std::string, std::vector<const Job*>> families;
  for (const FamilyJob& job : Literature()) families[job.family].push_back(&job.job);
  for (const auto& [family, jobs] : families) {
    benchmark::RegisterBenchmark(("BM_Family/" + family).c_str(), Run, jobs, 10.0)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
}

}  // namespace
}  // namespace tresvane::bench

int main(int argc, char** argv) {
  tresvane::bench::Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
