// The first plan of a job on the families of JobFamilies.h: per family the jobs, how often the
// plan meets its own bound, how far it is above it, and the median and worst time per job; and its
// time on workshop jobs of 10 to 1,000 part rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "JobFamilies.h"
#include "optimum/FirstPlan.h"

namespace tresvane::bench {
namespace {

void Family(benchmark::State& bench, const std::vector<const Job*>& jobs) {
  std::vector<double> times;
  int meets = 0, short_of_stock = 0;
  double gap = 0, worst_gap = 0;
  for (auto _ : bench) {
    times.clear();
    meets = short_of_stock = 0;
    gap = worst_gap = 0;
    for (const Job* job : jobs) {
      const auto start = std::chrono::steady_clock::now();
      const JobPlan plan = FirstPlan(*job);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      meets += plan.status == JobStatus::Proven ? 1 : 0;
      short_of_stock += plan.status == JobStatus::StockShort ? 1 : 0;
      const double value = JobPlanValue(*job, plan);
      const double above = plan.lower_bound > 0 ? (value / plan.lower_bound - 1) * 100 : 0;
      gap += above;
      worst_gap = std::max(worst_gap, above);
    }
  }
  std::sort(times.begin(), times.end());
  bench.counters["jobs"] = static_cast<double>(times.size());
  bench.counters["meets_bound"] = meets;
  bench.counters["stock_short"] = short_of_stock;
  bench.counters["mean_gap_pct"] = gap / static_cast<double>(times.size());
  bench.counters["worst_gap_pct"] = worst_gap;
  bench.counters["median_ms"] = times[times.size() / 2];
  bench.counters["worst_ms"] = times.back();
}

const std::vector<FamilyJob>& Literature() {
  // Built on the first call and kept until the program ends, which the job pointers held by the
  // registered benchmarks rely on. One round of the set is 53 jobs, so five rounds make 265.
  static const std::vector<FamilyJob> jobs = JobFamilies(19).LiteratureSet(5);
  return jobs;
}

const std::vector<FamilyJob>& Workshops() {
  static const std::vector<FamilyJob> jobs = [] {
    JobFamilies families(23);
    // The sizes come from an engine of their own, so drawing them does not shift the draws that
    // fill the jobs.
    std::mt19937 random(29);
    std::vector<FamilyJob> made;
    for (int n = 0; n < 120; ++n) {
      const int parts = std::uniform_int_distribution<int>(5, 500)(random);
      const int stock = std::uniform_int_distribution<int>(1, 10)(random);
      Job job = families.Workshop(parts, stock);
      made.push_back({job.name, std::to_string(parts) + "x" + std::to_string(stock), job});
    }
    return made;
  }();
  return jobs;
}

void RegisterFamilies() {
  // Groups pointers, not copies, by family; the map also makes the benchmarks register in order of
  // name.
  std::map<std::string, std::vector<const Job*>> families;
  for (const FamilyJob& job : Literature()) families[job.family].push_back(&job.job);
  for (const FamilyJob& job : Workshops()) families["workshop " + job.family].push_back(&job.job);
  for (const auto& [name, jobs] : families) {
    benchmark::RegisterBenchmark(("BM_FirstPlanFamily/" + name).c_str(), Family, jobs)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
}

// One workshop job of this many part rows and stock rows, timed as often as the library likes.
void BM_FirstPlanGrowth(benchmark::State& bench) {
  JobFamilies families(static_cast<unsigned>(bench.range(0)));
  const Job job = families.Workshop(Material::Aluminium, static_cast<int>(bench.range(0)),
                                    static_cast<int>(bench.range(1)));
  JobPlan plan;
  for (auto _ : bench) benchmark::DoNotOptimize(plan = FirstPlan(job));
  std::int64_t bars = 0;
  for (const std::int32_t used : plan.bars_used) bars += used;
  bench.counters["bars"] = static_cast<double>(bars);
  bench.counters["steps"] = static_cast<double>(plan.steps.size());
  bench.counters["gap_pct"] = (JobPlanValue(job, plan) / plan.lower_bound - 1) * 100;
}
BENCHMARK(BM_FirstPlanGrowth)
    ->ArgsProduct({{10, 50, 100, 500, 1000}, {10}})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);

// Jobs at the size limit built to be slow: every stock row a different length, huge quantities,
// pieces far shorter than the bars, and racks of offcuts that can (2) and cannot (3) cut
// everything.
Job LimitJob(int shape) {
  std::mt19937 random(static_cast<unsigned>(shape));
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.method = shape % 2 == 0 ? Method::B : Method::A;
  job.saw_cut = 3;
  job.trim = {5, 5};
  for (int k = 0; k < 100; ++k) {
    StockRow row;
    row.length = NearestLength(shape == 1   ? 99999.99 - k
                               : shape == 3 ? uniform(100000, 500000) / 100.0
                                            : uniform(100000, 9999999) / 100.0);
    // To the nearest hundredth, as every price of a job.
    row.price = NearestMoney(row.length.ToDouble() * uniform(90, 110) / 10000.0);
    if (shape >= 2) row.on_hand = shape == 2 ? 1 : 2;
    job.stock.push_back(row);
  }
  for (int i = 0; i < 1000; ++i) {
    const double length = shape == 1 ? uniform(37, 5000) / 100.0 : uniform(1000, 90000) / 100.0;
    job.parts.push_back(
        {NearestLength(length), shape >= 2 ? uniform(1, 3 * shape) : uniform(1, 999999), ""});
  }
  return job;
}

void BM_FirstPlanAtTheLimit(benchmark::State& bench) {
  const Job job = LimitJob(static_cast<int>(bench.range(0)));
  JobPlan plan;
  for (auto _ : bench) benchmark::DoNotOptimize(plan = FirstPlan(job));
  bench.counters["steps"] = static_cast<double>(plan.steps.size());
  bench.counters["stock_short"] = plan.status == JobStatus::StockShort ? 1 : 0;
  bench.counters["gap_pct"] = (JobPlanValue(job, plan) / plan.lower_bound - 1) * 100;
}
BENCHMARK(BM_FirstPlanAtTheLimit)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresvane::bench

int main(int argc, char** argv) {
  // The family benchmarks are named at run time, so they must be registered before the library
  // runs what is selected.
  tresvane::bench::RegisterFamilies();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
