// The operator's cut list of first plans of workshop jobs from 10 to 1,000 part rows: its time,
// the groups, and the stop settings of the working order beside those of the plan's own order.

#include <benchmark/benchmark.h>

#include "JobFamilies.h"
#include "optimum/FirstPlan.h"
#include "report/CutList.h"

namespace tresvane::bench {
namespace {

void BM_CutList(benchmark::State& bench) {
  JobFamilies families(static_cast<unsigned>(bench.range(0)));
  const Job job = families.Workshop(Material::Aluminium, static_cast<int>(bench.range(0)),
                                    static_cast<int>(bench.range(1)));
  const JobPlan plan = FirstPlan(job);
  CutList list;
  for (auto _ : bench) benchmark::DoNotOptimize(list = CutListOf(job, plan));
  bench.counters["groups"] = static_cast<double>(list.groups.size());
  bench.counters["stop_settings"] = static_cast<double>(list.stop_settings);
  bench.counters["plan_order_settings"] = static_cast<double>(list.plan_order_settings);
}
BENCHMARK(BM_CutList)->ArgsProduct({{10, 50, 100, 500, 1000}, {10}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresvane::bench

BENCHMARK_MAIN();
