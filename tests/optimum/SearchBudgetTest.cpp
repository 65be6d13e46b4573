// The optimiser's budget and rules: the saw cut, work limits that make the answer the same on any
// machine, the clock as a safety stop, a stop from another thread, searches side by side, a silent
// solver.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "GreedyFind.h"
#include "ScheduleChecks.h"
#include "optimum/Optimise.h"

namespace tresvane {
namespace {

using testing::GreedyFind;
using testing::IsValidSchedule;

// Six standard lengths at nearly the same price per metre and four lengths in the largest
// quantities the entries admit: far from provable in a moment.
const testing::TypedProblem& HardProblem() {
  static const testing::TypedProblem problem = {
      {{"6000", "30"},
       {"6500", "32.51"},
       {"7000", "35.02"},
       {"7500", "37.49"},
       {"8000", "40.01"},
       {"12000", "59.98"}},
      {{"1234.56", "99999"}, {"987.65", "99999"}, {"567.89", "99999"}, {"311.11", "99999"}}};
  return problem;
}

// A search that ends by its work limit in a fraction of a second.
SearchBudget SmallWork() {
  SearchBudget budget;
  budget.max_node_work = 150'000;
  budget.max_visits = 2'000'000;
  return budget;
}

// Threads that keep every processor busy while they live.
class CpuLoad {
 public:
  CpuLoad() {
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned n = 0; n < count; ++n) {
      threads_.emplace_back([this] {
        volatile std::uint64_t x = 1;
        while (!done_.load(std::memory_order_relaxed)) x = x * 6364136223846793005u + 1;
      });
    }
  }
  ~CpuLoad() {
    done_ = true;
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::vector<std::thread> threads_;
};

Plan HandPlan(Method method, const Problem& problem, std::vector<PlanStep> steps) {
  Plan plan;
  plan.method = method;
  plan.priced = true;
  plan.steps = std::move(steps);
  plan.totals = TotalsOfSteps(problem, method, true, plan.steps);
  return plan;
}

TEST(SearchBudgetTest, SawCutFallsBetweenPiecesOnly) {
  struct Row {
    const char* name;
    float saw_cut;
    double optimum;  // length bought
  };
  // Bars of 10, three pieces of 3.3: 9.9 of pieces and two cuts between them.
  const std::vector<Row> rows = {
      {"no saw cut: one bar", 0, 10},
      {"0.05 per cut: 9.9 + 0.1 fills the bar exactly", 0.05f, 10},
      {"0.06 per cut: one piece must go to a second bar", 0.06f, 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Problem problem{{{10, 0}}, {{3.3f, 3}}, row.saw_cut};
    const Plan greedy = HandPlan(Method::B, problem, {{1, 3, {1}, 6.7f}});
    const Optimum best = Optimise(problem, Method::B, greedy, SearchBudget{});
    EXPECT_TRUE(IsValidSchedule(problem, best.plan));
    EXPECT_TRUE(best.proven);
    EXPECT_DOUBLE_EQ(ScheduleValue(problem, Method::B, best.plan), row.optimum);
    // Waste is the bar less its pieces; the saw cut is not counted in it.
    if (row.optimum == 10) {
      ASSERT_EQ(best.plan.steps.size(), 1u);
      EXPECT_FLOAT_EQ(best.plan.steps[0].waste, 0.1f);
    }
  }
}

// The greedy search and the optimiser read the saw cut alike: every greedy schedule fits by the
// optimiser's rule, and the optimum is never worse.
TEST(SearchBudgetTest, GreedySchedulesWithASawCutFitAndTheOptimumIsNoWorse) {
  const std::vector<testing::TypedProblem> problems = {
      {{{"6", "64.18"}, {"12", "123.29"}},
       {{"4.76", "4"}, {"4.46", "257"}, {"2.03", "9"}, {"1.83", "149"}}},
      {{{"6000", "30.89"}, {"6500", "33.46"}, {"7000", "36.03"}}, {{"1089", "14"}, {"997", "9"}}},
      {{{"10", "10"}}, {{"3.3", "7"}, {"2.5", "5"}}},
  };
  for (const float saw_cut : {0.05f, 0.5f, 3.0f}) {
    for (const auto& typed : problems) {
      for (const Method method : {Method::A, Method::B}) {
        SCOPED_TRACE(::testing::Message() << "saw cut " << saw_cut << ", " << typed.stock[0].first
                                          << (method == Method::A ? " A" : " B"));
        const SolvedFind found = GreedyFind(typed, method, false, saw_cut);
        ASSERT_FALSE(found.plan.steps.empty());
        EXPECT_FLOAT_EQ(found.problem.saw_cut, saw_cut);
        EXPECT_TRUE(IsValidSchedule(found.problem, found.plan));
        const Optimum best = Optimise(found.problem, method, found.plan, SearchBudget{});
        EXPECT_TRUE(IsValidSchedule(found.problem, best.plan));
        EXPECT_LE(ScheduleValue(found.problem, method, best.plan),
                  ScheduleValue(found.problem, method, found.plan));
        EXPECT_TRUE(best.proven);
      }
    }
  }
}

TEST(SearchBudgetTest, TotalsOfStepsAreTheFootersOfARealFind) {
  const std::vector<testing::TypedProblem> problems = {
      {{{"6", "20"}}, {{"4.3", "11"}, {"1.65", "11"}}},
      {{{"6.5", "31"}, {"6", "29"}, {"5.8", "28.5"}},
       {{"2.35", "22"}, {"1.47", "24"}, {"1.05", "21"}, {"0.62", "21"}}},
      {{{"6.5", ""}, {"6", "29"}}, {{"2.35", "22"}, {"1.47", "24"}}},
  };
  for (const auto& typed : problems) {
    for (const Method method : {Method::A, Method::B}) {
      if (method == Method::A && typed.stock[0].second.empty()) continue;
      const SolvedFind found = GreedyFind(typed, method);
      ASSERT_FALSE(found.plan.steps.empty());
      EXPECT_EQ(TotalsOfSteps(found.problem, method, found.plan.priced, found.plan.steps),
                found.plan.totals);
      const Optimum best = Optimise(found.problem, method, found.plan, SearchBudget{});
      EXPECT_TRUE(IsValidSchedule(found.problem, best.plan));
      EXPECT_EQ(best.plan.priced, found.plan.priced);
      EXPECT_LE(ScheduleValue(found.problem, method, best.plan),
                ScheduleValue(found.problem, method, found.plan));
    }
  }
}

TEST(SearchBudgetTest, CapAndStopEndWithAValidScheduleAndABound) {
  const SolvedFind found = GreedyFind(HardProblem(), Method::A);
  const double greedy_value = ScheduleValue(found.problem, Method::A, found.plan);
  struct Row {
    const char* name;
    std::chrono::milliseconds cap;
    bool stop_first;
    StopReason reason;
  };
  const std::vector<Row> rows = {
      {"no time at all", std::chrono::milliseconds(0), false, StopReason::TimeLimit},
      {"stopped before it starts", std::chrono::milliseconds(60000), true, StopReason::Stopped},
      {"a short cap", std::chrono::milliseconds(50), false, StopReason::TimeLimit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::stop_source stop;
    if (row.stop_first) stop.request_stop();
    SearchBudget limits;
    limits.time_cap = row.cap;
    limits.stop = stop.get_token();
    const Optimum best = Optimise(found.problem, Method::A, found.plan, limits);
    EXPECT_TRUE(IsValidSchedule(found.problem, best.plan));
    const double value = ScheduleValue(found.problem, Method::A, best.plan);
    EXPECT_LE(value, greedy_value);
    EXPECT_LE(best.lower_bound, value);
    EXPECT_GE(best.lower_bound, 0);
    EXPECT_FALSE(best.proven);
    EXPECT_EQ(best.stopped_by, row.reason);
  }
}

// The work limits decide where a search ends: the same schedule, bound and reason however fast
// the machine runs, with every processor busy or with no clock at all.
TEST(SearchBudgetTest, TheSameProblemGetsTheSameAnswerWhateverTheLoadAndTheClock) {
  for (const Method method : {Method::A, Method::B}) {
    SCOPED_TRACE(method == Method::A ? "Method A" : "Method B");
    const SolvedFind found = GreedyFind(HardProblem(), method);
    // The clock is only a safety stop: far off, the work limits alone decide.
    SearchBudget unclocked = SmallWork();
    unclocked.time_cap = std::chrono::minutes(10);
    const Optimum first = Optimise(found.problem, method, found.plan, unclocked);
    EXPECT_TRUE(IsValidSchedule(found.problem, first.plan));
    // Method A ends at its work limit, unproven; Method B may prove its optimum first.
    if (method == Method::A) {
      EXPECT_EQ(first.stopped_by, StopReason::WorkLimit);
    }
    EXPECT_NE(first.stopped_by, StopReason::TimeLimit);
    struct Run {
      const char* name;
      bool loaded;
      std::chrono::milliseconds cap;
    };
    const std::vector<Run> runs = {
        {"once more", false, SearchBudget{}.time_cap},
        {"every processor busy, no clock", true, std::chrono::minutes(10)},
        {"no clock", false, std::chrono::minutes(10)},
    };
    for (const Run& run : runs) {
      SCOPED_TRACE(run.name);
      std::optional<CpuLoad> load;
      if (run.loaded) load.emplace();
      SearchBudget budget = SmallWork();
      budget.time_cap = run.cap;
      const Optimum again = Optimise(found.problem, method, found.plan, budget);
      // A slow build (under the sanitizers, on a loaded machine) may meet the default safety
      // stop: that is what it is for, and it then says so.
      if (again.stopped_by == StopReason::TimeLimit && run.cap == SearchBudget{}.time_cap) continue;
      EXPECT_EQ(again.plan, first.plan);
      EXPECT_EQ(again.lower_bound, first.lower_bound);
      EXPECT_EQ(again.proven, first.proven);
      EXPECT_EQ(again.stopped_by, first.stopped_by);
    }
  }
}

// Far more patterns than any listing holds: the patterns are generated from the relaxation at the
// size of real jobs, and the proof still meets its bound exactly.
TEST(SearchBudgetTest, GeneratedPatternsProveJobsOfTheLargestSize) {
  struct Row {
    const char* name;
    testing::TypedProblem problem;
    Method method;
    float saw_cut;
  };
  const testing::TypedProblem small_pieces = {
      {{"99999.9", "999"}, {"50000", "505"}},
      {{"0.37", "99999"}, {"1.13", "99999"}, {"2.71", "99999"}, {"0.59", "99999"}}};
  const testing::TypedProblem tenth_apart = {
      {{"99999.9", "100"},
       {"99999.8", "89"},
       {"99999.7", "78"},
       {"99999.6", "67"},
       {"99999.5", "56"},
       {"99999.4", "45"}},
      {{"14.8", "99999"}, {"14.79", "99999"}, {"14.78", "99999"}, {"14.77", "99999"}}};
  const std::vector<Row> rows = {
      {"many small pieces in long bars, Method A", small_pieces, Method::A, 0},
      {"many small pieces in long bars, Method B", small_pieces, Method::B, 0},
      {"six lengths a tenth apart, saw cut 8.9, Method A", tenth_apart, Method::A, 8.9f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SolvedFind found = GreedyFind(row.problem, row.method, false, row.saw_cut);
    const Optimum best = Optimise(found.problem, row.method, found.plan, SearchBudget{});
    EXPECT_TRUE(IsValidSchedule(found.problem, best.plan));
    const double value = ScheduleValue(found.problem, row.method, best.plan);
    EXPECT_LE(value, ScheduleValue(found.problem, row.method, found.plan));
    EXPECT_TRUE(best.proven);
    EXPECT_EQ(best.lower_bound, value);
  }
}

TEST(SearchBudgetTest, StopFromAnotherThreadEndsALongSearch) {
  const SolvedFind found = GreedyFind(HardProblem(), Method::B);
  std::stop_source stop;
  SearchBudget limits;
  limits.time_cap = std::chrono::minutes(10);
  limits.stop = stop.get_token();
  Optimum best;
  std::thread search([&] { best = Optimise(found.problem, Method::B, found.plan, limits); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop.request_stop();
  search.join();  // returns: the stop reached the search
  EXPECT_TRUE(IsValidSchedule(found.problem, best.plan));
  EXPECT_TRUE(best.proven || best.stopped_by == StopReason::Stopped);
  EXPECT_LE(best.lower_bound, ScheduleValue(found.problem, Method::B, best.plan));
}

// The window starts a new search while an older one may still be stopping: searches at once must
// not disturb each other. Small searches run over and over while a long one runs beside them.
TEST(SearchBudgetTest, SearchesAtOnceFindWhatEachFindsAlone) {
  const SolvedFind steel =
      GreedyFind({{{"6", "64.18"}, {"12", "123.29"}},
                  {{"4.76", "4"}, {"4.46", "257"}, {"2.03", "9"}, {"1.83", "149"}}},
                 Method::A);
  const SolvedFind aluminium = GreedyFind(
      {{{"6000", "30.89"}, {"6500", "33.46"}, {"7000", "36.03"}}, {{"1089", "14"}}}, Method::B);
  const Optimum steel_alone = Optimise(steel.problem, Method::A, steel.plan, SearchBudget{});
  const Optimum aluminium_alone =
      Optimise(aluminium.problem, Method::B, aluminium.plan, SearchBudget{});
  const SolvedFind hard = GreedyFind(HardProblem(), Method::A);
  const Optimum hard_alone = Optimise(hard.problem, Method::A, hard.plan, SmallWork());

  std::atomic<bool> hard_done{false};
  Optimum hard_best;
  std::thread long_search([&] {
    hard_best = Optimise(hard.problem, Method::A, hard.plan, SmallWork());
    hard_done = true;
  });
  int rounds = 0;
  bool same = true;
  while (!hard_done || rounds < 2) {
    Optimum steel_best, aluminium_best;
    std::thread a(
        [&] { steel_best = Optimise(steel.problem, Method::A, steel.plan, SearchBudget{}); });
    std::thread b([&] {
      aluminium_best = Optimise(aluminium.problem, Method::B, aluminium.plan, SearchBudget{});
    });
    a.join();
    b.join();
    same = same && steel_best.plan == steel_alone.plan && steel_best.proven &&
           aluminium_best.plan == aluminium_alone.plan && aluminium_best.proven;
    ++rounds;
  }
  long_search.join();
  EXPECT_TRUE(same);
  EXPECT_EQ(hard_best.plan, hard_alone.plan);
  EXPECT_EQ(hard_best.lower_bound, hard_alone.lower_bound);
}

TEST(SearchBudgetTest, SolverPrintsNothing) {
  const SolvedFind listed = GreedyFind({{{"6", "20"}}, {{"4.3", "11"}, {"1.65", "11"}}}, Method::A);
  const SolvedFind hard = GreedyFind(HardProblem(), Method::A);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Optimise(listed.problem, Method::A, listed.plan, SearchBudget{});
  SearchBudget short_cap;
  short_cap.time_cap = std::chrono::milliseconds(300);
  Optimise(hard.problem, Method::A, hard.plan, short_cap);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace tresvane
