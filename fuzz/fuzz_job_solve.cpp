// The plan of a small job decoded from the input: up to three stock rows with prices, some with
// bars on hand (none at all, or a few), up to four part rows, sometimes trims, a saw cut and a
// minimum remnant; solved under Method A and under Method B, from its first plan, with a small
// budget of work and the clock far off, so that each input takes milliseconds and gives the same
// plan on every run.
//
// What must always hold: the first plan and the improved one are valid plans of the job (every
// bar within its length past the trims and saw cuts, no row beyond its bars on hand, no part cut
// too often), their figures are those of their steps, a plan leaves pieces uncut exactly when it
// says the stock is short, its bound is not above its value and a proven plan meets it, and the
// improved plan never cuts less length than the first plan, nor costs more where it cuts as much.

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "model/Job.h"
#include "model/JobChecks.h"
#include "model/JobPlan.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane::fuzz {
namespace {

Length Units(std::int64_t hundredths) { return Length::FromHundredths(hundredths); }

// Mostly small values, whose patterns are many and varied; sometimes the largest a job takes.
std::int64_t Hundredths(FuzzedDataProvider& in, std::int64_t low, std::int64_t high) {
  static constexpr std::int64_t Scales[] = {1000, 10000, 100000, 1000000, 9999999};
  const std::int64_t scale = std::min(high, Scales[in.ConsumeIntegral<std::uint8_t>() % 5]);
  return in.ConsumeIntegralInRange<std::int64_t>(low, std::max(low, scale));
}

// A few pieces mostly, now and then many.
std::int32_t Quantity(FuzzedDataProvider& in) {
  static constexpr std::int32_t Most[] = {4, 4, 12, 60, 999999};
  return in.ConsumeIntegralInRange<std::int32_t>(1, Most[in.ConsumeIntegral<std::uint8_t>() % 5]);
}

Job Decode(FuzzedDataProvider& in) {
  Job job;
  const int stock_rows = in.ConsumeIntegralInRange(1, 3);
  std::int64_t longest = 0;
  for (int k = 0; k < stock_rows; ++k) {
    StockRow row;
    const std::int64_t length = Hundredths(in, 1, 9999999);
    longest = std::max(longest, length);
    row.length = Units(length);
    row.price = Money::FromHundredths(in.ConsumeIntegralInRange<std::int64_t>(0, 20000));
    if (in.ConsumeBool()) row.on_hand = in.ConsumeIntegralInRange<std::int32_t>(0, 4);
    job.stock.push_back(row);
  }
  if (in.ConsumeIntegral<std::uint8_t>() % 4 == 0) {
    job.trim = {Units(Hundredths(in, 0, longest / 4)), Units(Hundredths(in, 0, longest / 4))};
  }
  if (in.ConsumeIntegral<std::uint8_t>() % 3 == 0) job.saw_cut = Units(Hundredths(in, 1, 99999));
  if (in.ConsumeIntegral<std::uint8_t>() % 4 == 0)
    job.min_offcut = Units(Hundredths(in, 1, longest));
  const int part_rows = in.ConsumeIntegralInRange(1, 4);
  for (int i = 0; i < part_rows; ++i) {
    const std::int64_t length = Hundredths(in, 1, longest);
    job.parts.push_back({Units(length), Quantity(in), ""});
  }
  return job;
}

// Work limits a small job spends in milliseconds; the clock only stops a search that hangs.
SearchBudget SmallBudget() {
  SearchBudget budget;
  budget.time_cap = std::chrono::minutes(10);
  budget.max_listed_patterns = 400;
  budget.max_visits = 200'000;
  budget.max_node_work = 40'000;
  budget.max_iterations = 20'000;
  budget.max_rounds = 100;
  budget.max_count_branches = 8;
  return budget;
}

bool LeavesPiecesUncut(const JobPlan& plan) {
  for (const std::int64_t n : plan.uncut) {
    if (n > 0) return true;
  }
  return false;
}

void CheckPlan(const Job& job, const JobPlan& plan, const std::string& which) {
  const bool uncut = LeavesPiecesUncut(plan);
  Require(CheckJobSteps(job, plan.steps, uncut).empty(),
          which + " is a valid plan: " + CheckJobSteps(job, plan.steps, uncut));
  JobPlan figures = PlanOfSteps(job, plan.steps);
  Require(figures.bars_used == plan.bars_used && figures.uncut == plan.uncut &&
              figures.remnants == plan.remnants && figures.totals == plan.totals,
          which + ": its figures are those of its steps");
  Require(uncut == (plan.status == JobStatus::StockShort),
          which + " leaves pieces uncut exactly when it says the stock is short");
  const std::int64_t bound = NearestHundredths(plan.lower_bound);
  const std::int64_t value = JobPlanHundredths(job, plan);
  Require(bound >= 0 && bound <= value, which + ": its bound is not above its value");
  if (plan.status == JobStatus::Proven) Require(bound == value, which + ": proven meets its bound");
}

}  // namespace
}  // namespace tresvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using namespace tresvane::fuzz;
  FuzzedDataProvider in(data, size);
  Job job = Decode(in);
  for (const Method method : {Method::A, Method::B}) {
    job.method = method;
    if (!JobProblems(job).empty()) return 0;
    const JobPlan first = FirstPlan(job);
    CheckPlan(job, first, "the first plan");
    const JobPlan best = ImproveFirstPlan(job, first, SmallBudget());
    CheckPlan(job, best, "the improved plan");
    const Length cut = best.totals.parts_length;
    const Length first_cut = first.totals.parts_length;
    Require(cut >= first_cut, "the improved plan cuts no less than the first");
    if (cut == first_cut) {
      Require(JobPlanHundredths(job, best) <= JobPlanHundredths(job, first),
              "the improved plan is worth no more than the first where it cuts as much");
    }
  }
  return 0;
}
