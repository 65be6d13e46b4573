// The optimiser on generated workshop jobs and on hard problems. The typical-job benchmarks run
// every job once and report the median and worst time per job, how many were proven optimal and
// how much more the greedy schedules spend in total.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "FindClick.h"
#include "JobGenerator.h"
#include "optimum/Optimise.h"

namespace tresvane::bench {
namespace {

// Each job is first solved by the greedy click in a headless window, and the problem and plan kept
// from that click are what Optimise starts from. ScheduleValue then prices both the greedy and the
// optimised plan under the same method, so the percentages compare like with like. The greedy
// solves stay outside the timed loops. The typical jobs are registered by macros, the hard
// problems at run time from main.
constexpr int kJobs = 240;

// Types the job into the window's fields, picks the method and clicks Find Solution, then takes
// the result from the global State. The fields are numbered from 1 and the vectors from 0, hence
// the + 1 in both loops.
SolvedFind GreedyOf(const TypedJob& job, Method method, float saw_cut = 0, bool advanced = false) {
  ScratchFolder folder;
  HeadlessWindow window;
  HeadlessPlatform platform("", "");
  ConnectPorts(window, platform);
  // The reset comes before the saw cut is set, which it would otherwise wipe, and it keeps an
  // earlier job's LastFind from being returned for this one.
  State = ProblemState{};
  State.SawCut = saw_cut;
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    window.SetText(txtSL(static_cast<int>(k) + 1), job.stock[k].first);
    window.SetText(txtSP(static_cast<int>(k) + 1), job.stock[k].second);
  }
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    window.SetText(txtL(static_cast<int>(i) + 1), job.cuts[i].first);
    window.SetText(txtN(static_cast<int>(i) + 1), job.cuts[i].second);
  }
  window.SetChecked(method == Method::B ? Option2 : Option1, true);
  window.SetChecked(Check1, advanced);
  FindSolution();
  // A click that leaves no find gives an empty SolvedFind instead of an access to an empty
  // optional.
  return State.LastFind.value_or(SolvedFind{});
}

// Solves the jobs on the first call for a method and keeps them in a static, so later runs reuse
// them. The generator starts from the same seed for either method, so A and B are measured on the
// same jobs.
const std::vector<SolvedFind>& Greedy(Method method) {
  static std::vector<SolvedFind> finds[2];
  std::vector<SolvedFind>& kept = finds[method == Method::A ? 0 : 1];
  if (kept.empty()) {
    JobGenerator generator(15);
    for (int n = 0; n < kJobs; ++n) kept.push_back(GreedyOf(generator.Next(), method));
  }
  return kept;
}

void TypicalJobs(benchmark::State& bench, Method method) {
  const std::vector<SolvedFind>& finds = Greedy(method);
  std::vector<double> times;
  int proven = 0, improved = 0, by_work = 0, by_time = 0;
  double greedy_total = 0, best_total = 0, worst_loss = 0;
  for (auto _ : bench) {
    // Everything is reset in each iteration, so the counters describe one pass over the jobs, the
    // last, however many iterations run.
    times.clear();
    proven = improved = by_work = by_time = 0;
    greedy_total = best_total = worst_loss = 0;
    for (const SolvedFind& find : finds) {
      const auto start = std::chrono::steady_clock::now();
      const Optimum best = Optimise(find.problem, method, find.plan, SearchBudget{});
      // The clock is read before the schedules are valued, so the per-job times cover Optimise
      // alone; the benchmark's own time includes the valuing.
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      const double greedy = ScheduleValue(find.problem, method, find.plan);
      const double value = ScheduleValue(find.problem, method, best.plan);
      proven += best.proven ? 1 : 0;
      by_work += best.stopped_by == StopReason::WorkLimit ? 1 : 0;
      by_time += best.stopped_by == StopReason::TimeLimit ? 1 : 0;
      improved += value < greedy ? 1 : 0;
      greedy_total += greedy;
      best_total += value;
      // The excess is relative to the optimised value: greedy 105 against 100 gives 5 %.
      worst_loss = std::max(worst_loss, (greedy - value) / value * 100);
    }
  }
  // Both the median and the worst time below rely on this order. With 240 jobs the median is index
  // 120, the upper of the two middle times.
  std::sort(times.begin(), times.end());
  bench.counters["jobs"] = static_cast<double>(times.size());
  bench.counters["median_ms"] = times[times.size() / 2];
  bench.counters["worst_ms"] = times.back();
  bench.counters["proven"] = proven;
  bench.counters["work_limit"] = by_work;
  bench.counters["time_limit"] = by_time;
  bench.counters["greedy_not_best"] = improved;
  // Taken over the summed values, so expensive jobs weigh more: 110 against 100 and 1000 against
  // 1000 give 10 / 1100, about 0.9 %, while the worst single excess is 10 %.
  bench.counters["greedy_excess_pct"] = (greedy_total - best_total) / best_total * 100;
  bench.counters["worst_excess_pct"] = worst_loss;
}

void BM_TypicalJobsMethodA(benchmark::State& bench) { TypicalJobs(bench, Method::A); }
void BM_TypicalJobsMethodB(benchmark::State& bench) { TypicalJobs(bench, Method::B); }
// One iteration is already a pass over all the jobs; without the fixed count the library would
// choose how often to repeat it.
BENCHMARK(BM_TypicalJobsMethodA)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TypicalJobsMethodB)->Unit(benchmark::kMillisecond)->Iterations(1);

struct HardProblem {
  const char* name;
  TypedJob job;
  float saw_cut = 0;
  bool from_advanced_too = false;  // also from the Advanced search's schedule: no slower from it
};

const std::vector<HardProblem>& HardProblems() {
  static const std::vector<HardProblem> problems = {
      {"many small pieces in long bars",
       {"",
        {{"99999.9", "999"}, {"50000", "505"}},
        {{"0.37", "99999"}, {"1.13", "99999"}, {"2.71", "99999"}, {"0.59", "99999"}}}},
      {"six lengths at near-equal rates",
       {"",
        {{"6000", "30"},
         {"6500", "32.51"},
         {"7000", "35.02"},
         {"7500", "37.49"},
         {"8000", "40.01"},
         {"12000", "59.98"}},
        {{"1234.56", "99999"}, {"987.65", "99999"}, {"567.89", "99999"}, {"311.11", "99999"}}}},
      {"quantities of 99999, steel",
       {"",
        {{"6", "64.18"}, {"12", "123.29"}},
        {{"4.76", "99999"}, {"4.46", "99999"}, {"2.03", "99999"}, {"1.83", "99999"}}}},
      {"short pieces in timber",
       {"",
        {{"2.4", "5.1"}, {"3", "6.3"}, {"3.6", "7.6"}, {"4.2", "8.8"}, {"4.8", "10.1"}},
        {{"0.17", "499"}, {"0.23", "377"}, {"0.31", "250"}, {"0.41", "123"}}}},
      {"six lengths a tenth apart, saw cut 8.9",
       {"",
        {{"99999.9", "100"},
         {"99999.8", "89"},
         {"99999.7", "78"},
         {"99999.6", "67"},
         {"99999.5", "56"},
         {"99999.4", "45"}},
        {{"14.8", "99999"}, {"14.79", "99999"}, {"14.78", "99999"}, {"14.77", "99999"}}},
       8.9f,
       true},
  };
  return problems;
}

// The greedy schedule is made once before the loop, so only Optimise is timed; the counters come
// from the last iteration's result.
void BM_HardProblem(benchmark::State& bench, std::size_t index, Method method, bool advanced) {
  const HardProblem& hard = HardProblems()[index];
  const SolvedFind find = GreedyOf(hard.job, method, hard.saw_cut, advanced);
  Optimum best;
  for (auto _ : bench) best = Optimise(find.problem, method, find.plan, SearchBudget{});
  const double greedy = ScheduleValue(find.problem, method, find.plan);
  const double value = ScheduleValue(find.problem, method, best.plan);
  bench.counters["proven"] = best.proven ? 1 : 0;
  bench.counters["time_limit"] = best.stopped_by == StopReason::TimeLimit ? 1 : 0;
  // How far the schedule's value may still lie above the optimum, by the search's own lower bound:
  // a value of 200 with a bound of 198 gives 1 %.
  bench.counters["gap_pct"] = (value - best.lower_bound) / value * 100;
  bench.counters["greedy_excess_pct"] = (greedy - value) / value * 100;
  bench.SetLabel(hard.name);
}

// Registers each problem for both methods, and again from the Advanced schedule where the problem
// asks for it: five problems with one so marked make 12 benchmarks, named like
// BM_HardProblem/4/B/advanced.
void RegisterHardProblems() {
  for (std::size_t n = 0; n < HardProblems().size(); ++n) {
    for (const Method method : {Method::A, Method::B}) {
      for (const bool advanced : {false, true}) {
        if (advanced && !HardProblems()[n].from_advanced_too) continue;
        const std::string name = std::string("BM_HardProblem/") + std::to_string(n) +
                                 (method == Method::A ? "/A" : "/B") +
                                 (advanced ? "/advanced" : "");
        benchmark::RegisterBenchmark(name.c_str(), BM_HardProblem, n, method, advanced)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
      }
    }
  }
}

}  // namespace
}  // namespace tresvane::bench

int main(int argc, char** argv) {
  // Must precede the run, which sees only the benchmarks registered by then.
  tresvane::bench::RegisterHardProblems();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
