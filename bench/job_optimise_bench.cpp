// The optimiser on jobs of any size: seeded workshop jobs with bars on hand, trims, a saw cut and
// remnants, at 10 to 500 part rows, and the classic families of one stock length. Each benchmark
// runs its jobs once and reports how many were proven, the median and worst time, and the gap.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>

#include "model/JobPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane::bench {
namespace {

constexpr int kJobs = 12;

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // Aluminium profiles: bars of 6000, 6500 and 7000 to buy, and a few offcuts on the rack at
  // price 0; part lengths of 300 to 2400 in whole millimetres, trims of 10 at each end, a saw cut
  // of 4.
  Job Workshop(int part_rows, Method method) {
    Job job;
    job.method = method;
    job.saw_cut = 4;
    job.trim = {10, 10};
    job.min_offcut = 500;
    const double rate = Real(4.5, 6.5) / 1000;
    for (const double length : {6000.0, 6500.0, 7000.0}) {
      job.stock.push_back({length, Cents(length * rate), std::nullopt, ""});
    }
    for (int k = Uniform(1, 3); k > 0; --k) {
      job.stock.push_back({static_cast<double>(Uniform(150, 500) * 10), 0.0, Uniform(1, 8), ""});
    }
    for (const int length : Distinct(part_rows, 300, 2400)) {
      job.parts.push_back({static_cast<double>(length), Uniform(1, 40), ""});
    }
    return job;
  }

  // One stock length at price 1, Method A: the number of bars.
  Job OneLength(double capacity, int part_rows, int low, int high, int most) {
    Job job;
    job.stock.push_back({capacity, 1.0, std::nullopt, ""});
    for (const int length : Distinct(part_rows, low, high)) {
      job.parts.push_back({static_cast<double>(length), Uniform(1, most), ""});
    }
    return job;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  static double Cents(double x) { return std::round(x * 100) / 100; }
  std::vector<int> Distinct(int count, int low, int high) {
    std::set<int> values;
    count = std::min(count, high - low + 1);
    while (static_cast<int>(values.size()) < count) values.insert(Uniform(low, high));
    return {values.rbegin(), values.rend()};
  }
  std::mt19937 random_;
};

// First fit decreasing on the longest bar to buy: a quick, valid start.
JobPlan FirstFit(const Job& job) {
  int row = -1;
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    if (job.stock[k].on_hand) continue;
    if (row < 0 || job.stock[k].length > job.stock[static_cast<std::size_t>(row)].length) {
      row = static_cast<int>(k);
    }
  }
  const std::int64_t saw = JobHundredths(job.saw_cut);
  const std::int64_t room = JobHundredths(job.stock[static_cast<std::size_t>(row)].length) -
                            JobHundredths(job.trim.start) - JobHundredths(job.trim.end) + saw;
  std::vector<std::size_t> order(job.parts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return job.parts[a].length > job.parts[b].length;
  });
  std::vector<std::int64_t> left;
  std::vector<std::vector<std::int32_t>> bars;
  for (const std::size_t i : order) {
    const std::int64_t width = JobHundredths(job.parts[i].length) + saw;
    for (std::int32_t n = 0; n < job.parts[i].quantity; ++n) {
      std::size_t b = 0;
      while (b < left.size() && left[b] < width) ++b;
      if (b == left.size()) {
        left.push_back(room);
        bars.emplace_back(job.parts.size(), 0);
      }
      left[b] -= width;
      ++bars[b][i];
    }
  }
  std::map<std::vector<std::int32_t>, std::int32_t> alike;
  for (const auto& bar : bars) ++alike[bar];
  std::vector<JobStep> steps;
  for (const auto& [pieces, count] : alike) steps.push_back({row, count, pieces});
  return PlanOfSteps(job, steps);
}

double ValueOf(const Job& job, const JobPlan& plan) {
  return job.method == Method::A ? plan.totals.cost : plan.totals.length_used;
}

void Run(benchmark::State& bench, const std::vector<Job>& jobs, double seconds) {
  std::vector<double> times;
  int proven = 0, by_time = 0, invalid = 0;
  double worst_gap = 0, start_excess = 0, pieces = 0;
  for (auto _ : bench) {
    times.clear();
    proven = by_time = invalid = 0;
    worst_gap = start_excess = pieces = 0;
    for (const Job& job : jobs) {
      const JobPlan start = FirstFit(job);
      SearchBudget budget;
      budget.time_cap = std::chrono::milliseconds(static_cast<int>(seconds * 1000));
      const auto begin = std::chrono::steady_clock::now();
      const JobPlan plan = OptimiseJob(job, start, budget);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
              .count());
      invalid += CheckJobSteps(job, plan.steps, false).empty() ? 0 : 1;
      proven += plan.stopped_by == StopReason::Proven ? 1 : 0;
      by_time += plan.stopped_by == StopReason::TimeLimit ? 1 : 0;
      const double value = ValueOf(job, plan);
      if (value > 0) {
        worst_gap = std::max(worst_gap, (value - plan.lower_bound) / value * 100);
        start_excess += (ValueOf(job, start) - value) / value * 100;
      }
      for (const PartRow& part : job.parts) pieces += part.quantity;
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
  bench.counters["first_fit_excess_pct"] = start_excess / static_cast<double>(jobs.size());
}

void BM_Workshop(benchmark::State& bench, int part_rows, Method method) {
  Generator generator(19 + static_cast<unsigned>(part_rows));
  std::vector<Job> jobs;
  for (int n = 0; n < kJobs; ++n) jobs.push_back(generator.Workshop(part_rows, method));
  Run(bench, jobs, 10);
}

// The families of the cutting-stock literature, in their units.
void BM_Family(benchmark::State& bench, const std::string& family) {
  Generator generator(1919);
  std::vector<Job> jobs;
  for (int n = 0; n < kJobs; ++n) {
    if (family == "uniform") jobs.push_back(generator.OneLength(150, 80, 20, 100, 10));
    if (family == "wide") jobs.push_back(generator.OneLength(150, 100, 1, 100, 5));
    if (family == "wide_long") jobs.push_back(generator.OneLength(99999, 50, 20000, 35000, 5));
    if (family == "narrow") jobs.push_back(generator.OneLength(1000, 40, 150, 200, 20));
    if (family == "hard") jobs.push_back(generator.OneLength(1000, 160, 1, 800, 3));
  }
  Run(bench, jobs, 10);
}

void Register() {
  for (const int rows : {10, 50, 100, 500}) {
    for (const Method method : {Method::A, Method::B}) {
      const std::string name =
          "BM_Workshop/" + std::to_string(rows) + (method == Method::A ? "/A" : "/B");
      benchmark::RegisterBenchmark(name.c_str(), BM_Workshop, rows, method)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  for (const char* family : {"uniform", "wide", "wide_long", "narrow", "hard"}) {
    benchmark::RegisterBenchmark((std::string("BM_Family/") + family).c_str(), BM_Family,
                                 std::string(family))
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
