#include "optimum/JobOptimise.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"
#include "optimum/IntegerSolve.h"
#include "optimum/JobSearch.h"
#include "optimum/SurplusRemoval.h"

namespace tresvane {

namespace {

using namespace optimum;

double InUserUnits(std::int64_t value) { return static_cast<double>(value) / 100.0; }

// The steps of a plan as columns of the integer job; nothing when a step uses a row the job
// leaves out.
std::vector<Column> ColumnsOfSteps(const IntegerJob& job, const std::vector<JobStep>& steps) {
  std::vector<Column> columns;
  for (const JobStep& step : steps) {
    const auto stock =
        std::find_if(job.stock.begin(), job.stock.end(),
                     [&](const IntegerJob::Stock& s) { return s.row == step.stock; });
    if (stock == job.stock.end()) return {};
    Column column{{static_cast<int>(stock - job.stock.begin()), {}}, step.bars};
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      const std::int64_t count = step.pieces[static_cast<std::size_t>(job.cuts[i].row)];
      if (count != 0) column.pattern.pieces.push_back({static_cast<int>(i), count});
    }
    columns.push_back(std::move(column));
  }
  return MergeEqualPatterns(std::move(columns));
}

std::vector<JobStep> StepsOfColumns(const Job& job, const IntegerJob& integer,
                                    const std::vector<Column>& columns) {
  std::vector<JobStep> steps;
  for (const Column& column : columns) {
    JobStep step;
    step.stock = integer.stock[static_cast<std::size_t>(column.pattern.stock)].row;
    step.bars = static_cast<std::int32_t>(column.bars);
    step.pieces.assign(job.parts.size(), 0);
    for (const auto& [cut, count] : column.pattern.pieces) {
      step.pieces[static_cast<std::size_t>(integer.cuts[static_cast<std::size_t>(cut)].row)] =
          static_cast<std::int32_t>(count);
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// The job's own rows: the most length of pieces to cut first, the bars free.
IntegerJob MostLengthJob(IntegerJob job) {
  job.uncut_value.clear();
  std::int64_t step = 0;
  for (const IntegerJob::Cut& cut : job.cuts) {
    job.uncut_value.push_back(cut.length);
    step = std::gcd(step, cut.length);
  }
  for (IntegerJob::Stock& stock : job.stock) stock.value = 0;
  job.step = step > 0 ? step : 1;
  return job;
}

// At most `uncut` hundredths of pieces left uncut, at the least value of the bars.
IntegerJob LeastValueJob(IntegerJob job, std::int64_t uncut) {
  job.uncut_value.assign(job.cuts.size(), 0);
  job.most_uncut = uncut;
  return job;
}

// The columns of the search, exactly as many pieces as asked (or fewer where allowed), with the
// fewest patterns where that is cheap to find.
std::vector<Column> Finish(const IntegerJob& job, Search& search, Effort& effort) {
  if (search.columns.size() > 1 && search.patterns.size() <= MaxPatternsForFewest &&
      !effort.Passed()) {
    search.columns =
        FewestPatterns(job, search.patterns, ValueOf(job, search.columns), search.columns, effort);
  }
  std::vector<Column> exact = TakeOffSurplus(job, search.columns);
  if (!CutsExactly(job, exact)) return {};
  return exact;
}

// Of two plans of one value, the one with fewer patterns, then longer remnants.
bool Preferred(const JobPlan& a, const JobPlan& b) {
  return std::make_tuple(a.steps.size(), -a.totals.remnant_length) <
         std::make_tuple(b.steps.size(), -b.totals.remnant_length);
}

struct Outcome {
  std::vector<Column> columns;
  std::int64_t value = 0;
  std::int64_t bound = 0;  // in the job's units
  bool found = false;
};

Outcome Solve(const IntegerJob& job, const std::vector<Column>& start, const SearchBudget& budget,
              Effort& effort) {
  Outcome outcome;
  Search search = SolveJob(job, start, budget.max_listed_patterns, effort);
  outcome.columns = Finish(job, search, effort);
  outcome.found = !outcome.columns.empty() || (MayLeaveUncut(job) && search.columns.empty());
  outcome.value = ValueOf(job, outcome.columns);
  outcome.bound = ReachableBound(job, std::max(search.bound_steps * job.step, CapacityBound(job)));
  return outcome;
}

}  // namespace

JobPlan OptimiseJob(const Job& job, const JobPlan& start, const SearchBudget& budget) {
  Effort effort(budget);
  const IntegerJob whole = MakeIntegerJob(job);
  const bool start_valid = CheckJobSteps(job, start.steps, false).empty();
  std::vector<Column> start_columns;
  if (start_valid) start_columns = ColumnsOfSteps(whole, start.steps);

  JobPlan result = PlanOfSteps(job, start_valid ? start.steps : std::vector<JobStep>{});
  result.status = JobStatus::BestFound;
  result.stopped_by = StopReason::WorkLimit;
  if (whole.cuts.empty()) {
    // Nothing to cut costs nothing, which nothing beats: the plan without a step.
    result = PlanOfSteps(job, {});
    result.status = JobStatus::Proven;
    result.stopped_by = StopReason::Proven;
    return result;
  }
  if (whole.stock.empty()) {
    // No bar holds any piece: all are left uncut, and no plan cuts more.
    result = PlanOfSteps(job, {});
    result.status = JobStatus::StockShort;
    result.stopped_by = StopReason::Proven;
    return result;
  }
  const bool unlimited = std::any_of(whole.stock.begin(), whole.stock.end(),
                                     [](const IntegerJob::Stock& s) { return s.on_hand < 0; });

  bool short_proven = true;
  if (start_columns.empty() && !unlimited) {
    // Whether the bars on hand cut every piece is itself a search: the most length of pieces
    // they cut.
    const IntegerJob most = MostLengthJob(whole);
    const Outcome cut = Solve(most, {}, budget, effort);
    if (cut.found && cut.value == 0) {
      start_columns = cut.columns;
      result = PlanOfSteps(job, StepsOfColumns(job, whole, start_columns));
    } else if (cut.found) {
      short_proven = cut.value <= cut.bound;
      const IntegerJob least = LeastValueJob(whole, cut.value);
      const Outcome cheapest = Solve(least, cut.columns, budget, effort);
      const std::vector<Column>& columns = cheapest.found ? cheapest.columns : cut.columns;
      result = PlanOfSteps(job, StepsOfColumns(job, whole, columns));
      result.status = JobStatus::StockShort;
      const bool proven = short_proven && cheapest.found && cheapest.value <= cheapest.bound;
      result.lower_bound = InUserUnits(std::min(cheapest.bound, ValueOf(least, columns)));
      effort.Passed();
      result.stopped_by = proven ? StopReason::Proven : effort.Reason();
      return result;
    }
  }
  if (!EveryCutFits(whole)) return result;

  effort.StartReporting();
  if (!start_columns.empty()) effort.Found(ValueOf(whole, start_columns));
  const Outcome best = Solve(whole, start_columns, budget, effort);
  effort.StopReporting();
  const std::int64_t start_value = ValueOf(whole, start_columns);
  bool better = best.found && (start_columns.empty() || best.value < start_value);
  if (best.found && !better && best.value == start_value) {
    better = Preferred(PlanOfSteps(job, StepsOfColumns(job, whole, best.columns)),
                       PlanOfSteps(job, StepsOfColumns(job, whole, start_columns)));
  }
  if (better) result = PlanOfSteps(job, StepsOfColumns(job, whole, best.columns));
  const bool any = better || !start_columns.empty();
  const std::int64_t value = better ? best.value : start_value;
  const bool proven = any && value <= best.bound;
  result.status = proven ? JobStatus::Proven : JobStatus::BestFound;
  result.lower_bound = InUserUnits(any ? std::min(best.bound, value) : best.bound);
  effort.Passed();  // notes a safety stop that a later part of the search met
  result.stopped_by = proven ? StopReason::Proven : effort.Reason();
  return result;
}

SearchBudget JobBudget(std::chrono::milliseconds time_limit) {
  SearchBudget budget;
  budget.time_cap = time_limit;
  // At least a tenth of the default work, however short the limit.
  const double scale = std::max(0.1, static_cast<double>(time_limit.count()) / 2000.0);
  const auto scaled = [scale](auto limit) {
    return static_cast<decltype(limit)>(std::llround(static_cast<double>(limit) * scale));
  };
  budget.max_visits = scaled(budget.max_visits);
  budget.max_node_work = scaled(budget.max_node_work);
  budget.max_iterations = scaled(budget.max_iterations);
  budget.max_rounds = scaled(budget.max_rounds);
  budget.max_count_branches = scaled(budget.max_count_branches);
  return budget;
}

JobPlan ImproveFirstPlan(const Job& job, const JobPlan& first, const SearchBudget& budget) {
  if (first.status == JobStatus::Proven) return first;
  JobPlan best = OptimiseJob(job, first, budget);
  if (first.status == JobStatus::StockShort || best.status == JobStatus::StockShort) return best;
  best.lower_bound = std::max(best.lower_bound, first.lower_bound);
  if (JobHundredths(JobPlanValue(job, best)) <= JobHundredths(best.lower_bound)) {
    best.status = JobStatus::Proven;
    best.stopped_by = StopReason::Proven;
  }
  return best;
}

}  // namespace tresvane
