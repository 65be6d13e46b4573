#include "optimum/JobOptimise.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

#include "optimum/Effort.h"
#include "optimum/EqualRows.h"
#include "optimum/IntegerJob.h"
#include "optimum/IntegerSolve.h"
#include "optimum/JobSearch.h"
#include "optimum/SurplusRemoval.h"

namespace tresvane {

namespace {

using namespace optimum;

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
    step.bars = column.bars;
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

// The best plan seen so far, by one order: the most length of pieces cut, then the least value,
// then fewer patterns, then longer remnants. Its columns start the searches that follow.
class BestPlan {
 public:
  BestPlan(const Job& job, const IntegerJob& integer)
      : job_(job), integer_(integer), plan_(PlanOfSteps(job, {})) {}

  void Offer(const std::vector<Column>& columns) {
    Offer(PlanOfSteps(job_, StepsOfColumns(job_, integer_, columns)), columns);
  }
  // `columns` are the plan's as the integer job has them, or nothing where it cannot.
  void Offer(JobPlan plan, std::vector<Column> columns) {
    if (Order(plan) >= Order(plan_)) return;
    plan_ = std::move(plan);
    columns_ = std::move(columns);
  }

  const JobPlan& Plan() const { return plan_; }
  const std::vector<Column>& Columns() const { return columns_; }
  std::int64_t Value() const { return JobPlanHundredths(job_, plan_); }
  // In hundredths.
  std::int64_t UncutLength() const {
    std::int64_t length = 0;
    for (std::size_t i = 0; i < plan_.uncut.size(); ++i) {
      length += std::int64_t{plan_.uncut[i]} * job_.parts[i].length.hundredths();
    }
    return length;
  }

 private:
  std::tuple<std::int64_t, std::int64_t, std::size_t, std::int64_t> Order(const JobPlan& p) const {
    return {-p.totals.parts_length.hundredths(), JobPlanHundredths(job_, p), p.steps.size(),
            -p.totals.remnant_length.hundredths()};
  }

  const Job& job_;
  const IntegerJob& integer_;
  JobPlan plan_;  // at first the plan without a step, which cuts nothing
  std::vector<Column> columns_;
};

struct Outcome {
  std::vector<Column> columns;
  std::int64_t bound = 0;  // in the job's units
  bool found = false;
};

Outcome Solve(const IntegerJob& job, const std::vector<Column>& start, const SearchBudget& budget,
              Effort& effort) {
  Outcome outcome;
  Search search = SolveJob(job, start, budget.max_listed_patterns, effort);
  outcome.columns = Finish(job, search, effort);
  outcome.found = !outcome.columns.empty() || (MayLeaveUncut(job) && search.columns.empty());
  outcome.bound = ReachableBound(job, std::max(search.bound_steps * job.step, CapacityBound(job)));
  return outcome;
}

// Every cut fits a bar of a row without a limit: then bars enough cut every piece.
bool UnlimitedRowsCutEverything(const IntegerJob& job) {
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    bool fits = false;
    for (std::size_t s = 0; s < job.stock.size() && !fits; ++s) {
      fits = job.stock[s].on_hand < 0 &&
             Width(job, static_cast<int>(i)) <= Capacity(job, static_cast<int>(s));
    }
    if (!fits) return false;
  }
  return true;
}

// Whether the bars on hand cut every piece is itself a search: the most length of pieces they
// cut, then the least value for that length, each from the best plan seen. Nothing when a plan
// cuts every piece (it is the best plan then); otherwise the best plan, proven only when both
// searches prove it.
std::optional<JobPlan> CutWhatTheBarsAllow(const IntegerJob& whole, BestPlan& best,
                                           const SearchBudget& budget, Effort& effort) {
  const Outcome most = Solve(MostLengthJob(whole), best.Columns(), budget, effort);
  if (most.found) best.Offer(most.columns);
  if (best.UncutLength() == 0) return std::nullopt;
  // The most length job's value is the length left uncut.
  const bool most_proven = best.UncutLength() <= most.bound;
  const Outcome least =
      Solve(LeastValueJob(whole, best.UncutLength()), best.Columns(), budget, effort);
  if (least.found) best.Offer(least.columns);
  JobPlan plan = best.Plan();
  plan.status = JobStatus::StockShort;
  plan.lower_bound = InUnits(std::min(least.bound, best.Value()));
  const bool proven = most_proven && best.Value() <= least.bound;
  effort.Passed();  // notes a safety stop that a later part of the search met
  plan.stopped_by = proven ? StopReason::Proven : effort.Reason();
  return plan;
}

}  // namespace

JobPlan OptimiseJob(const Job& job, const JobPlan& start, const SearchBudget& budget) {
  Effort effort(budget);
  const IntegerJob whole = MakeIntegerJob(job);
  if (whole.cuts.empty()) {
    // Nothing to cut costs nothing, which nothing beats: the plan without a step.
    JobPlan result = PlanOfSteps(job, {});
    result.status = JobStatus::Proven;
    result.stopped_by = StopReason::Proven;
    return result;
  }
  if (whole.stock.empty()) {
    // No bar holds any piece: all are left uncut, and no plan cuts more.
    JobPlan result = PlanOfSteps(job, {});
    result.status = JobStatus::StockShort;
    result.stopped_by = StopReason::Proven;
    return result;
  }
  BestPlan best(job, whole);
  if (CheckJobSteps(job, start.steps, true).empty()) {
    best.Offer(PlanOfSteps(job, start.steps), ColumnsOfSteps(whole, start.steps));
  }
  if (best.UncutLength() > 0 && !UnlimitedRowsCutEverything(whole)) {
    if (std::optional<JobPlan> short_plan = CutWhatTheBarsAllow(whole, best, budget, effort)) {
      return *short_plan;
    }
  }

  const bool complete = best.UncutLength() == 0;
  effort.StartReporting();
  if (complete) effort.Found(best.Value());
  const Outcome found =
      Solve(whole, complete ? best.Columns() : std::vector<Column>{}, budget, effort);
  effort.StopReporting();
  if (found.found) best.Offer(found.columns);
  JobPlan result = best.Plan();
  effort.Passed();  // notes a safety stop that a later part of the search met
  if (best.UncutLength() > 0) {
    // No plan found that cuts every piece: the plan says what it leaves.
    result.status = JobStatus::StockShort;
    result.lower_bound = InUnits(best.Value());
    result.stopped_by = effort.Reason();
    return result;
  }
  const bool proven = best.Value() <= found.bound;
  result.status = proven ? JobStatus::Proven : JobStatus::BestFound;
  result.lower_bound = InUnits(std::min(found.bound, best.Value()));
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

namespace {

JobPlan ImproveFirstPlanOfRows(const Job& job, const JobPlan& first, const SearchBudget& budget) {
  if (first.status == JobStatus::Proven) return first;
  JobPlan best = OptimiseJob(job, first, budget);
  if (first.status == JobStatus::StockShort || best.status == JobStatus::StockShort) return best;
  best.lower_bound = std::max(best.lower_bound, first.lower_bound);
  if (JobPlanHundredths(job, best) <= NearestHundredths(best.lower_bound)) {
    best.status = JobStatus::Proven;
    best.stopped_by = StopReason::Proven;
  }
  return best;
}

}  // namespace

// Rows that repeat are solved once: the search's work goes to the rows that differ.
JobPlan ImproveFirstPlan(const Job& job, const JobPlan& first, const SearchBudget& budget) {
  if (first.status == JobStatus::Proven) return first;
  // A safety stop met before the search starts (the time went to reading the job and its first
  // plan): the first plan is what there is time for, and the work on a large job's plan before
  // and after a search would only run past the limit.
  if (Effort effort(budget); effort.Passed()) {
    JobPlan plan = first;
    plan.stopped_by = effort.Reason();
    return plan;
  }
  const EqualRows rows = MergeEqualRows(job);
  if (!rows.Merged()) return ImproveFirstPlanOfRows(job, first, budget);
  return PlanOfOwnRows(job, rows,
                       ImproveFirstPlanOfRows(rows.job, PlanOfMergedRows(rows, first), budget));
}

}  // namespace tresvane
