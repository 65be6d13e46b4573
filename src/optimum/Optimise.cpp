#include <algorithm>
#include <cmath>
#include <set>

#include "optimum/ColumnGeneration.h"
#include "optimum/Deadline.h"
#include "optimum/IntegerJob.h"
#include "optimum/IntegerSolve.h"
#include "optimum/LengthBound.h"
#include "optimum/Optimum.h"
#include "optimum/OptimumPlan.h"
#include "optimum/PatternListing.h"
#include "optimum/SurplusRemoval.h"

namespace tresvane {

namespace {

using namespace optimum;

// Fewer set-ups are a nicety: sought only over a modest set of patterns and with time to spare,
// since Cbc's work at the root of a larger problem does not stop at the deadline.
constexpr std::size_t MaxPatternsForFewest = 1000;
constexpr double MinSecondsForFewest = 0.3;

// The least whole number of steps at or above a relaxation's value, after a margin for the
// floating error of the simplex: every schedule is worth a whole number of steps.
std::int64_t RoundUpToStep(double steps) {
  if (!(steps > 0)) return 0;
  const double margin = 1e-6 + 1e-9 * steps;
  return static_cast<std::int64_t>(std::ceil(steps - margin));
}

double InUserUnits(std::int64_t value) { return static_cast<double>(value) / 100.0; }

std::vector<Pattern> PatternsOf(const std::vector<Column>& columns) {
  std::vector<Pattern> patterns;
  for (const Column& column : columns) patterns.push_back(column.pattern);
  return patterns;
}

// The patterns to solve over, with the greedy ones among them.
std::vector<Pattern> WithUnique(std::vector<Pattern> patterns, const std::vector<Pattern>& more) {
  std::set<Pattern> known(patterns.begin(), patterns.end());
  for (const Pattern& pattern : more) {
    if (known.insert(pattern).second) patterns.push_back(pattern);
  }
  return patterns;
}

bool EveryCutFits(const IntegerJob& job) {
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    bool fits = false;
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      fits = fits || Width(job, static_cast<int>(i)) <= Capacity(job, static_cast<int>(s));
    }
    if (!fits) return false;
  }
  return true;
}

// Every piece cut exactly as often as asked, every pattern fitting its bar.
bool CutsExactly(const IntegerJob& job, const std::vector<Column>& columns) {
  std::vector<std::int64_t> cut(job.cuts.size(), 0);
  for (const Column& column : columns) {
    if (column.bars <= 0 || !Fits(job, column.pattern)) return false;
    for (std::size_t i = 0; i < cut.size(); ++i) cut[i] += column.bars * column.pattern.counts[i];
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] != job.cuts[i].quantity) return false;
  }
  return true;
}

struct Search {
  std::vector<Column> columns;  // at least as many pieces as asked
  std::vector<Pattern> patterns;
  std::int64_t bound_steps = 0;
};

Search SolveJob(const IntegerJob& job, const std::vector<Column>& greedy, std::size_t limit,
                const Deadline& deadline) {
  Search search;
  const std::vector<Pattern> greedy_patterns = PatternsOf(greedy);
  if (auto listed = ListMaximalPatterns(job, limit, deadline)) {
    // Every schedule is covered by one over maximal patterns at the same cost: a proof.
    search.patterns = WithUnique(std::move(*listed), greedy_patterns);
    const IntegerSolution solved = SolveOverPatterns(job, search.patterns, greedy, deadline);
    search.columns = solved.columns;
    search.bound_steps = solved.finished ? solved.value / job.step : RoundUpToStep(solved.bound);
  } else {
    std::vector<Pattern> start = WithUnique(greedy_patterns, SinglePiecePatterns(job));
    const Relaxation relaxation = GeneratePatterns(job, std::move(start), deadline);
    search.patterns = relaxation.patterns;
    IntegerSolution solved = SolveOverPatterns(job, search.patterns, greedy, deadline);
    search.columns = solved.columns;
    search.bound_steps = RoundUpToStep(relaxation.bound);
    const std::int64_t found = ValueOf(job, search.columns) / job.step;
    if (relaxation.complete && found > search.bound_steps && !deadline.Passed()) {
      // A better schedule stays within found − 1 of the relaxation: only patterns whose
      // reduced cost is that small can take part, and when they are few the integer problem
      // over them is decided outright.
      const double slack = static_cast<double>(found - 1) - relaxation.bound + 1e-6;
      if (auto near = ListPatternsNearPrices(job, relaxation.worth, slack, limit, deadline)) {
        search.patterns = WithUnique(std::move(search.patterns), *near);
        solved = SolveOverPatterns(job, search.patterns, search.columns, deadline);
        search.columns = solved.columns;
        if (solved.finished) search.bound_steps = solved.value / job.step;
      }
    }
  }
  if (ValueOf(job, search.columns) / job.step > search.bound_steps) {
    search.bound_steps = std::max(search.bound_steps, LengthBoundSteps(job, deadline));
  }
  return search;
}

}  // namespace

Optimum Optimise(const Problem& problem, Method method, const Plan& greedy,
                 const SearchBudget& budget) {
  const Deadline deadline(budget.time_cap, budget.stop);
  const IntegerJob job = MakeIntegerJob(problem, method);
  const std::vector<Column> greedy_columns = ColumnsOfPlan(job, greedy);
  const std::int64_t greedy_value = ValueOf(job, greedy_columns);

  Optimum result;
  result.plan = greedy;
  result.plan.advanced = false;
  if (job.cuts.empty() || job.stock.empty() || !EveryCutFits(job)) return result;

  Search search = SolveJob(job, greedy_columns, budget.max_listed_patterns, deadline);
  if (search.columns.size() > 1 && search.patterns.size() <= MaxPatternsForFewest &&
      deadline.SecondsLeft() > MinSecondsForFewest) {
    search.columns = FewestPatterns(job, search.patterns, ValueOf(job, search.columns),
                                    search.columns, deadline);
  }
  const std::vector<Column> exact = TakeOffSurplus(job, search.columns);
  const std::int64_t value = ValueOf(job, exact);
  // At equal cost the schedule with fewer saw set-ups is the better one.
  const bool better =
      CutsExactly(job, exact) &&
      (value < greedy_value ||
       (value == greedy_value && exact.size() < MergeEqualPatterns(greedy_columns).size()));
  if (better) result.plan = PlanOfColumns(problem, job, method, greedy, exact);
  const std::int64_t best = better ? value : greedy_value;
  const std::int64_t bound = search.bound_steps * job.step;
  result.proven = best <= bound;
  result.lower_bound = InUserUnits(std::min(bound, best));
  if (!result.proven) {
    result.stopped_by = budget.stop.stop_requested() ? StopReason::Stopped : StopReason::TimeLimit;
  }
  return result;
}

}  // namespace tresvane
