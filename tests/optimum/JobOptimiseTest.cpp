// The best plan of a job: known optima with bars on hand, trims, saw cuts and stock too short; a
// plain enumeration on tiny jobs; a job of fifty part rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <stop_token>
#include <utility>

#include "model/JobPlan.h"
#include "optimum/ColumnGeneration.h"
#include "optimum/Effort.h"
#include "optimum/FirstPlan.h"
#include "optimum/IntegerJob.h"
#include "optimum/JobOptimise.h"
#include "optimum/JobSearch.h"
#include "optimum/LengthBound.h"

namespace tresvane {
namespace {

std::int64_t H(double x) { return NearestHundredths(x); }
template <typename Unit>
std::int64_t H(Amount<Unit> x) {
  return x.hundredths();
}

std::int64_t ValueOfPlan(const Job& job, const JobPlan& plan) {
  return JobPlanHundredths(job, plan);
}

// Reads plan.uncut by part row, so the plan must hold one entry for each row of job.parts.
std::int64_t UncutLength(const Job& job, const JobPlan& plan) {
  std::int64_t length = 0;
  for (std::size_t i = 0; i < job.parts.size(); ++i)
    length += plan.uncut[i] * H(job.parts[i].length);
  return length;
}

// One bar per piece, of the first row without a limit that holds it: a valid, poor start; no
// step at all where some piece has no such row.
JobPlan OneBarPerPiece(const Job& job) {
  std::vector<JobStep> steps;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    bool placed = false;
    for (std::size_t k = 0; k < job.stock.size() && !placed; ++k) {
      // A limited row could run out before the quantity is cut, and under Method A a row without a
      // price cannot be costed, so both are passed over.
      if (job.stock[k].on_hand || (job.method == Method::A && !job.stock[k].price)) continue;
      // One step covers the whole part row: a quantity of 4 becomes 4 bars with a single piece of
      // that part on each.
      JobStep step{static_cast<int>(k), job.parts[i].quantity,
                   std::vector<std::int32_t>(job.parts.size(), 0)};
      step.pieces[i] = 1;
      if (!StepFits(job, step)) continue;
      steps.push_back(step);
      placed = true;
    }
    // The steps gathered so far are dropped too, since they would leave this part uncut.
    if (!placed) return {};
  }
  return PlanOfSteps(job, steps);
}

// Least (length left uncut, value) of any plan, by recursion over what is left: some bar still on
// hand holds some of it, or the plan stops there and leaves the rest uncut.
class Enumeration {
 public:
  explicit Enumeration(const Job& job) : job_(job) {}

  std::pair<std::int64_t, std::int64_t> Best() {
    std::vector<std::int32_t> state;
    // The state lists the pieces left of each part, then the bars left of each stock row, with -1
    // for no limit. Four pieces with one bar on hand and one unlimited row give {4, 1, -1}.
    for (const PartRow& part : job_.parts) state.push_back(part.quantity);
    for (const StockRow& row : job_.stock) state.push_back(row.on_hand.value_or(-1));
    return Best(state);
  }

 private:
  using Value = std::pair<std::int64_t, std::int64_t>;

  Value Best(const std::vector<std::int32_t>& state) {
    const std::size_t m = job_.parts.size();
    if (const auto known = memo_.find(state); known != memo_.end()) return known->second;
    std::int64_t left = 0;
    for (std::size_t i = 0; i < m; ++i) left += state[i] * H(job_.parts[i].length);
    Value best{left, 0};
    for (std::size_t k = 0; k < job_.stock.size() && left > 0; ++k) {
      if (state[m + k] == 0) continue;
      const StockRow& row = job_.stock[k];
      const std::int64_t value = job_.method == Method::A ? H(*row.price) : H(row.length);
      JobStep step{static_cast<int>(k), 1, std::vector<std::int32_t>(m, 0)};
      std::function<void(std::size_t, std::int32_t)> visit = [&](std::size_t i, std::int32_t n) {
        if (i == m) {
          if (n == 0) return;
          std::vector<std::int32_t> rest = state;
          for (std::size_t j = 0; j < m; ++j) rest[j] -= step.pieces[j];
          if (rest[m + k] > 0) --rest[m + k];
          const Value after = Best(rest);
          best = std::min(best, Value{after.first, after.second + value});
          return;
        }
        for (std::int32_t c = 0; c <= state[i]; ++c) {
          step.pieces[i] = c;
          if (!StepFits(job_, step)) break;
          visit(i + 1, n + c);
        }
        step.pieces[i] = 0;
      };
      visit(0, 0);
    }
    memo_[state] = best;
    return best;
  }

  // Held by reference, so the job must outlive the enumeration.
  const Job& job_;
  std::map<std::vector<std::int32_t>, Value> memo_;
};

StockRow Stock(double length, std::optional<double> price, std::optional<std::int32_t> on_hand) {
  return {NearestLength(length), price ? std::optional(NearestMoney(*price)) : std::nullopt,
          on_hand, ""};
}

struct KnownJob {
  const char* name;
  Job job;
  double optimum;  // least cost (A) or least length used (B)
  JobStatus status = JobStatus::Proven;
  std::vector<std::int64_t> uncut{};  // per part row, when stock is short
};

Job MakeJob(Method method, std::vector<StockRow> stock, std::vector<PartRow> parts, double saw = 0,
            Trim trim = {}) {
  Job job;
  job.method = method;
  job.stock = std::move(stock);
  job.parts = std::move(parts);
  job.saw_cut = NearestLength(saw);
  job.trim = trim;
  return job;
}

const std::vector<KnownJob>& KnownJobs() {
  static const std::vector<KnownJob> table = {
      {"one cheap bar on hand, then the dear ones",
       MakeJob(Method::A, {Stock(10, 5, 1), Stock(10, 8, std::nullopt)}, {{5, 4, ""}}), 13},
      {"offcuts at price 0 beside bars of the same length to buy",
       MakeJob(Method::A, {Stock(100, 10, std::nullopt), Stock(100, 0, 2)}, {{50, 6, ""}}), 10},
      {"trims leave room for three pieces",
       MakeJob(Method::B, {Stock(100, std::nullopt, std::nullopt)}, {{30, 6, ""}}, 0, {5, 5}), 200},
      {"trims and a saw cut leave room for two",
       MakeJob(Method::B, {Stock(100, std::nullopt, std::nullopt)}, {{30, 6, ""}}, 1, {5, 5}), 300},
      {"the saw cut costs a bar",
       MakeJob(Method::A, {Stock(1000, 7, std::nullopt)}, {{250, 4, ""}}, 1), 14},
      {"no saw cut, one bar", MakeJob(Method::A, {Stock(1000, 7, std::nullopt)}, {{250, 4, ""}}),
       7},
      {"Method B takes the short bars on hand first",
       MakeJob(Method::B, {Stock(60, std::nullopt, 1), Stock(100, std::nullopt, std::nullopt)},
               {{30, 2, ""}, {45, 2, ""}}),
       160},
      {"limited rows that suffice together",
       MakeJob(Method::A, {Stock(100, 3, 1), Stock(80, 2, 2)}, {{40, 5, ""}}), 7},
      {"stock short: the most length, then the cheapest bars",
       MakeJob(Method::A, {Stock(100, 10, 2), Stock(100, 1, 1)},
               {{150, 1, "Rail"}, {50, 2, "Post"}}),
       1,
       JobStatus::StockShort,
       {1, 0}},
      {"stock short: a part that only the bar on hand holds, beside bars without a limit",
       MakeJob(Method::A, {Stock(3000, 10, 1), Stock(1000, 4, std::nullopt)},
               {{2000, 2, ""}, {500, 2, ""}}),
       10,  // the 3000 holds a 2000 and both 500s
       JobStatus::StockShort,
       {1, 0}},
      {"stock short: a part longer than every bar on hand",
       MakeJob(Method::B, {Stock(50, std::nullopt, 3)}, {{60, 1, ""}, {20, 5, ""}}),
       150,
       JobStatus::StockShort,
       {1, 0}},
  };
  return table;
}

TEST(JobOptimiseTest, KnownOptima) {
  for (const KnownJob& row : KnownJobs()) {
    SCOPED_TRACE(row.name);
    for (const bool with_start : {false, true}) {
      const JobPlan start = with_start ? OneBarPerPiece(row.job) : JobPlan{};
      const JobPlan plan = OptimiseJob(row.job, start, SearchBudget{});
      const bool short_stock = row.status == JobStatus::StockShort;
      EXPECT_EQ(CheckJobSteps(row.job, plan.steps, short_stock), "");
      EXPECT_EQ(plan.status, row.status);
      EXPECT_EQ(plan.stopped_by, StopReason::Proven);
      EXPECT_EQ(ValueOfPlan(row.job, plan), H(row.optimum));
      EXPECT_EQ(H(plan.lower_bound), H(row.optimum));
      if (short_stock) {
        EXPECT_EQ(plan.uncut, row.uncut);
      } else {
        EXPECT_EQ(plan.uncut, std::vector<std::int64_t>(row.job.parts.size(), 0));
      }
    }
  }
}

TEST(JobOptimiseTest, EqualValuesPreferFewerPatternsThenLongerRemnants) {
  // Four pieces of 40 in bars of 100: two bars either way; two alike beat one of 3 and one of 1,
  // and the start's 3 + 1 leaves no remnant where 2 + 2 leaves two.
  Job job = MakeJob(Method::A, {Stock(100, 4, std::nullopt)}, {{40, 4, ""}});
  job.min_offcut = 15;
  const JobPlan start = PlanOfSteps(job, {{0, 1, {2}}, {0, 1, {1}}, {0, 1, {1}}});
  const JobPlan plan = OptimiseJob(job, start, SearchBudget{});
  EXPECT_EQ(plan.steps, (std::vector<JobStep>{{0, 2, {2}}}));
  EXPECT_EQ(plan.totals.remnant_length, Length(40));
}

std::string DescribeJob(const Job& job) {
  std::string text = job.method == Method::A ? "A" : "B";
  text += " saw " + ShortText(job.saw_cut) + " trim " + ShortText(job.trim.start) + "/" +
          ShortText(job.trim.end) + "\n";
  for (const StockRow& row : job.stock) {
    text += " stock " + ShortText(row.length) + " @" +
            (row.price ? ShortText(*row.price) : std::string("-1")) + " x" +
            std::to_string(row.on_hand.value_or(-1)) + "\n";
  }
  for (const PartRow& part : job.parts) {
    text += " part " + ShortText(part.length) + " x" + std::to_string(part.quantity) + "\n";
  }
  return text;
}

Job RandomTinyJob(std::mt19937& random) {
  auto hundredths = [&](int low, int high) {
    return Length::FromHundredths(std::uniform_int_distribution<int>(low, high)(random));
  };
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.method = pick(0, 1) == 0 ? Method::A : Method::B;
  const int stock_rows = pick(1, 3);
  for (int k = 0; k < stock_rows; ++k) {
    StockRow row{hundredths(300, 1000), Money::FromHundredths(hundredths(0, 5000).hundredths()),
                 std::nullopt, ""};
    if (pick(0, 2) > 0) row.on_hand = pick(0, 3);
    job.stock.push_back(row);
  }
  if (pick(0, 1) == 1) job.trim = {hundredths(0, 60), hundredths(0, 60)};
  if (pick(0, 1) == 1) job.saw_cut = hundredths(1, 30);
  const int part_rows = pick(1, 3);
  Length longest;
  for (const StockRow& row : job.stock) longest = std::max(longest, row.length);
  const int most = static_cast<int>(H(longest - job.trim.start - job.trim.end));
  for (int i = 0; i < part_rows; ++i) {
    job.parts.push_back({hundredths(50, std::max(50, most)), pick(1, 4), ""});
  }
  // Every piece fits some row without a limit, but now and then the first part: it may fit only
  // rows with bars on hand, which can fall short beside rows without a limit.
  const std::size_t free = pick(0, 2) == 0 ? 1 : 0;
  for (const StockRow& row : job.stock) {
    if (row.on_hand) continue;
    for (std::size_t i = free; i < job.parts.size(); ++i) {
      job.parts[i].length =
          std::min(job.parts[i].length, row.length - job.trim.start - job.trim.end);
    }
  }
  return job;
}

TEST(JobOptimiseTest, OptimumMatchesAPlainEnumerationOnTinyJobs) {
  // A fixed seed repeats the same jobs on each run. The standard leaves the algorithm of
  // uniform_int_distribution open, so another standard library may draw others.
  std::mt19937 random(20261219);
  int proven = 0, short_jobs = 0;
  for (int n = 0; n < 300; ++n) {
    const Job job = RandomTinyJob(random);
    if (std::any_of(job.parts.begin(), job.parts.end(),
                    [](const PartRow& p) { return p.length <= 0; }))
      continue;
    const auto [uncut, value] = Enumeration(job).Best();
    // Each job is solved twice, the second time with no patterns allowed in the listing. That run
    // need not be proven, so the exact comparisons below depend on what the plan reports.
    for (const std::size_t listed : {std::size_t{4000}, std::size_t{0}}) {
      SCOPED_TRACE(::testing::Message() << "job " << n << ", listing limit " << listed);
      SearchBudget budget;
      budget.max_listed_patterns = listed;
      const JobPlan start = OneBarPerPiece(job);
      const JobPlan plan = OptimiseJob(job, start, budget);
      const bool stock_short = plan.status == JobStatus::StockShort;
      ASSERT_EQ(CheckJobSteps(job, plan.steps, stock_short), "") << DescribeJob(job);
      // Holds for unproven plans too: the status must be StockShort exactly when the enumeration
      // has to leave something uncut.
      EXPECT_EQ(stock_short, uncut > 0);
      if (!start.steps.empty()) {
        // A start with steps cuts every piece, so the two values are for the same work.
        EXPECT_LE(ValueOfPlan(job, plan), ValueOfPlan(job, start));
      }
      if (plan.stopped_by == StopReason::Proven) {
        ++proven;
        EXPECT_EQ(UncutLength(job, plan), uncut);
        EXPECT_EQ(ValueOfPlan(job, plan), value);
      }
      if (uncut == 0 || plan.stopped_by == StopReason::Proven) {
        // The enumerated value belongs to the least uncut length. A short plan that is not proven
        // may leave another length uncut, so its bound is not compared.
        EXPECT_LE(H(plan.lower_bound), value);
      }
      if (!stock_short) {
        // Short jobs are left out because their status stays StockShort even when the search is
        // proven.
        EXPECT_EQ(plan.stopped_by == StopReason::Proven, plan.status == JobStatus::Proven);
      }
      if (listed > 0) {
        // Over every maximal pattern the integer problem is solved outright.
        EXPECT_EQ(plan.stopped_by, StopReason::Proven);
      }
      if (uncut > 0) ++short_jobs;
    }
  }
  // The checks above are conditional, so this makes sure that the draws did reach both short jobs
  // and proven plans.
  EXPECT_GT(short_jobs, 0);
  EXPECT_GT(proven, 0);
}

// The relaxations of the two searches of a job the stock may not cover, the most length of pieces
// cut and then the least value at that length, never bound above what a plan reaches. Their
// columns for pieces left uncut are bounded by the quantities; one at its bound with a negative
// reduced cost once made Farley's bound too high.
TEST(JobOptimiseTest, RelaxationsOfShortJobsNeverBoundAboveTheirOptimum) {
  std::mt19937 random(20270104);
  int short_jobs = 0;
  for (int n = 0; n < 400; ++n) {
    const Job job = RandomTinyJob(random);
    const auto [uncut, value] = Enumeration(job).Best();
    optimum::IntegerJob least = optimum::MakeIntegerJob(job);
    if (uncut == 0 || least.stock.empty() || least.cuts.empty()) continue;
    ++short_jobs;
    SCOPED_TRACE(DescribeJob(job));
    // At most the least length left uncut, at the least value of the bars.
    least.uncut_value.assign(least.cuts.size(), 0);
    least.most_uncut = uncut;
    // The length left uncut, at no cost for the bars.
    optimum::IntegerJob most = least;
    most.most_uncut = -1;
    most.step = 1;
    for (optimum::IntegerJob::Stock& stock : most.stock) stock.value = 0;
    for (std::size_t i = 0; i < most.cuts.size(); ++i) most.uncut_value[i] = most.cuts[i].length;
    for (const auto& [job_of, optimum_of] : {std::pair{&least, value}, std::pair{&most, uncut}}) {
      const SearchBudget budget;
      optimum::Effort effort(budget);
      const optimum::Relaxation relaxation =
          optimum::GeneratePatterns(*job_of, optimum::SinglePiecePatterns(*job_of), effort);
      EXPECT_LE(optimum::RoundUpToStep(relaxation.bound) * job_of->step, optimum_of);
    }
  }
  EXPECT_GT(short_jobs, 20);
}

// A workshop job of `rows` part rows whose two stock rows, both on hand, hold half to most of the
// pieces' length.
Job ShortWorkshopJob(unsigned seed, int rows) {
  std::mt19937 random(seed);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.saw_cut = 4;
  job.trim = {10, 10};
  job.min_offcut = 500;
  double total = 0;
  for (int i = 0; i < rows; ++i) {
    job.parts.push_back({NearestLength(pick(150, 3000)), pick(1, 40), ""});
    total += job.parts.back().length.ToDouble() * job.parts.back().quantity;
  }
  const double share = pick(50, 85) / 100.0;
  job.stock = {Stock(7000, 36.4, static_cast<std::int32_t>(total * share * 0.6 / 7000)),
               Stock(6000, 32.4, static_cast<std::int32_t>(total * share * 0.4 / 6000))};
  return job;
}

// The default budget's work limits times `share`, with the clock far off: the work decides.
SearchBudget ShareOfBudget(double share) {
  SearchBudget budget;
  const auto scaled = [share](auto limit) {
    return static_cast<decltype(limit)>(static_cast<double>(limit) * share);
  };
  budget.max_visits = scaled(budget.max_visits);
  budget.max_node_work = scaled(budget.max_node_work);
  budget.max_iterations = scaled(budget.max_iterations);
  budget.max_rounds = scaled(budget.max_rounds);
  budget.max_count_branches = scaled(budget.max_count_branches);
  budget.time_cap = std::chrono::minutes(10);
  return budget;
}

// With the stock short, a small budget once ended the search for the most length before it had a
// plan and returned less than the first plan, or no step at all; and a bound too high proved a
// plan that cut less than one found with less work. At every budget the plan cuts at least what
// the first plan cuts (at no more value where it cuts as much), and one that says it cuts the most
// cuts as much as any plan found, at no more value.
TEST(JobOptimiseTest, StockShortNeverCutsLessThanTheFirstPlanAndProvesOnlyTheMost) {
  for (const auto& [seed, rows] : {std::pair{6u, 140}, std::pair{7u, 150}}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const Job job = ShortWorkshopJob(seed, rows);
    const JobPlan first = FirstPlan(job);
    ASSERT_EQ(first.status, JobStatus::StockShort);
    std::stop_source stopped;
    stopped.request_stop();
    std::vector<std::pair<std::string, SearchBudget>> budgets{{"stopped", SearchBudget{}}};
    budgets.front().second.stop = stopped.get_token();
    for (const double share : {0.0025, 0.05, 0.1, 0.25}) {
      budgets.emplace_back(std::to_string(share), ShareOfBudget(share));
    }
    std::vector<JobPlan> plans;
    for (const auto& [name, budget] : budgets) {
      SCOPED_TRACE(name);
      const JobPlan plan = ImproveFirstPlan(job, first, budget);
      ASSERT_EQ(CheckJobSteps(job, plan.steps, true), "");
      EXPECT_EQ(plan.status, JobStatus::StockShort);
      EXPECT_GE(H(plan.totals.parts_length), H(first.totals.parts_length));
      if (H(plan.totals.parts_length) == H(first.totals.parts_length)) {
        EXPECT_LE(ValueOfPlan(job, plan), ValueOfPlan(job, first));
      }
      plans.push_back(plan);
    }
    for (const JobPlan& proven : plans) {
      if (proven.stopped_by != StopReason::Proven) continue;
      for (const JobPlan& other : plans) {
        EXPECT_GE(H(proven.totals.parts_length), H(other.totals.parts_length));
        if (H(proven.totals.parts_length) == H(other.totals.parts_length)) {
          EXPECT_LE(ValueOfPlan(job, proven), ValueOfPlan(job, other));
        }
      }
    }
  }
}

// Free offcuts on hand make the cheapest bars per length; only as many as are there may count
// towards the bound. A search stopped before it began still has that bound, and the full search
// proves it: two offcuts hold four pieces, three bars the other sixteen.
TEST(JobOptimiseTest, FreeOffcutsOnHandBoundOnlyAsFarAsTheyGo) {
  const Job job =
      MakeJob(Method::A, {Stock(6000, 30, std::nullopt), Stock(2400, 0, 2)}, {{1000, 20, ""}});
  const optimum::IntegerJob integer = optimum::MakeIntegerJob(job);
  EXPECT_EQ(optimum::CapacityBound(integer), 7600);  // cents: 15200 beyond the offcuts, 30 a 6000
  const SearchBudget budget;
  optimum::Effort effort(budget);
  EXPECT_EQ(optimum::LengthBoundSteps(integer, effort) * integer.step, 9000);
  const JobPlan start = OneBarPerPiece(job);
  std::stop_source stop;
  stop.request_stop();
  SearchBudget stopped;
  stopped.stop = stop.get_token();
  const JobPlan early = OptimiseJob(job, start, stopped);
  EXPECT_EQ(early.stopped_by, StopReason::Stopped);
  EXPECT_GE(early.lower_bound, 76);  // 15200 of pieces beyond the offcuts, at 30 per 6000
  EXPECT_LE(early.lower_bound, 90);
  const JobPlan plan = OptimiseJob(job, start, SearchBudget{});
  EXPECT_EQ(plan.status, JobStatus::Proven);
  EXPECT_EQ(plan.totals.cost, Money(90));
  EXPECT_EQ(plan.bars_used, (std::vector<std::int64_t>{3, 2}));
}

// Fifty part rows of aluminium with offcuts on the rack, trims, a saw cut and remnants kept.
Job FiftyRowJob(Method method) {
  std::mt19937 random(50);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.method = method;
  job.saw_cut = 4;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.stock = {Stock(6000, 28.5, std::nullopt), Stock(6500, 30.9, std::nullopt),
               Stock(7000, 33.25, std::nullopt), Stock(2400, 0, 3), Stock(3150, 0, 2)};
  for (int i = 0; i < 50; ++i)
    job.parts.push_back({NearestLength(pick(300, 2400)), pick(1, 30), ""});
  return job;
}

TEST(JobOptimiseTest, FiftyRowsWithStockOnHandGetAValidPlanNoWorseThanTheStart) {
  for (const Method method : {Method::A, Method::B}) {
    SCOPED_TRACE(method == Method::A ? "A" : "B");
    const Job job = FiftyRowJob(method);
    const JobPlan start = OneBarPerPiece(job);
    // The work limits decide; the clock, only a safety stop, is set far off so that a slow build
    // (under the sanitizers) ends at the same place.
    SearchBudget budget;
    budget.time_cap = std::chrono::minutes(10);
    const JobPlan plan = OptimiseJob(job, start, budget);
    ASSERT_EQ(CheckJobSteps(job, plan.steps, false), "");
    EXPECT_NE(plan.status, JobStatus::StockShort);
    // Strictly less: the start spends a bar of 6000 on every piece, while any two pieces need at
    // most 2400 + 4 + 2400 = 4804.
    EXPECT_LT(ValueOfPlan(job, plan), ValueOfPlan(job, start));
    EXPECT_LE(H(plan.lower_bound), ValueOfPlan(job, plan));
    EXPECT_GT(plan.lower_bound, 0);
    // Fifty rows may end unproven when a work limit is reached, so only the agreement of the two
    // fields is required.
    EXPECT_EQ(plan.status == JobStatus::Proven, plan.stopped_by == StopReason::Proven);
  }
}

// What the progress is told is what a window shows while the search runs: the best value only
// falls, the bound only rises, the bound never passes the best, and the last report is the plan
// returned and its bound.
TEST(JobOptimiseTest, ProgressReportsABestThatFallsAndABoundThatRisesToTheResult) {
  const Job job = FiftyRowJob(Method::A);
  const JobPlan start = OneBarPerPiece(job);
  SearchBudget budget;
  budget.time_cap = std::chrono::minutes(10);
  std::vector<std::pair<double, double>> told;
  budget.progress = [&](double best, double bound) { told.emplace_back(best, bound); };
  const JobPlan plan = OptimiseJob(job, start, budget);
  ASSERT_GE(told.size(), 2u);
  EXPECT_DOUBLE_EQ(told.front().first, ValueOfPlan(job, start) / 100.0);
  for (std::size_t k = 1; k < told.size(); ++k) {
    EXPECT_LE(told[k].first, told[k - 1].first);
    EXPECT_GE(told[k].second, told[k - 1].second);
    EXPECT_LE(told[k].second, told[k].first);
  }
  EXPECT_DOUBLE_EQ(told.back().first, ValueOfPlan(job, plan) / 100.0);
  EXPECT_DOUBLE_EQ(told.back().second, plan.lower_bound);
}

// The work budget decides where the search ends; the clock only stops it where the machine is too
// slow for that work. A clock that runs three times fast stands for a machine a third as fast: the
// same plan, bound and reason. A clock that runs far faster meets the safety stop with a valid
// plan, which shows that the search reads the clock it is given.
TEST(JobOptimiseTest, AClockThreeTimesFastGivesTheSamePlanWhereTheWorkBudgetEndsTheSearch) {
  const Job job = FiftyRowJob(Method::A);
  const JobPlan first = FirstPlan(job);
  const auto solve = [&](int speed) {
    // The work of a short limit under a far safety stop, so that a slow build (under the
    // sanitizers) with a clock three times fast still ends by its work.
    SearchBudget budget = JobBudget(std::chrono::milliseconds(200));
    budget.time_cap = std::chrono::seconds(10);
    const auto origin = std::chrono::steady_clock::now();
    budget.clock = [origin, speed] {
      return origin + speed * (std::chrono::steady_clock::now() - origin);
    };
    return ImproveFirstPlan(job, first, budget);
  };
  const JobPlan plan = solve(1);
  ASSERT_EQ(plan.stopped_by, StopReason::WorkLimit);
  EXPECT_EQ(solve(3), plan);
  const JobPlan far_faster = solve(100'000);
  EXPECT_EQ(far_faster.stopped_by, StopReason::TimeLimit);
  EXPECT_EQ(CheckJobSteps(job, far_faster.steps, false), "");
  EXPECT_LE(ValueOfPlan(job, far_faster), ValueOfPlan(job, first));
}

}  // namespace
}  // namespace tresvane
