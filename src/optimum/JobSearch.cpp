#include "optimum/JobSearch.h"

#include <algorithm>
#include <cmath>

#include "model/Tolerances.h"
#include "optimum/ColumnGeneration.h"
#include "optimum/IntegerSolve.h"
#include "optimum/LengthBound.h"
#include "optimum/PatternListing.h"
#include "optimum/ResidualRounding.h"
#include "optimum/StockCountSearch.h"

namespace tresvane::optimum {

namespace {

std::vector<Pattern> PatternsOf(const std::vector<Column>& columns) {
  std::vector<Pattern> patterns;
  for (const Column& column : columns) patterns.push_back(column.pattern);
  return patterns;
}

// The patterns to solve over, with the start's among them.
std::vector<Pattern> WithUnique(std::vector<Pattern> patterns, const std::vector<Pattern>& more) {
  PatternIndex known(patterns);
  for (const Pattern& pattern : more) known.Insert(pattern);
  return patterns;
}

// Up to this many cut rows the integer problem over the generated patterns is small enough for
// Cbc to find its best schedule without a rounded first incumbent.
constexpr std::size_t MaxCutsWithoutRounding = 6;

std::int64_t CeilDiv(__int128 a, __int128 b) { return static_cast<std::int64_t>((a + b - 1) / b); }

// The bounds that need no integer search, in steps: capacity and usable length alone, raised to
// a value a schedule can reach.
std::int64_t PlainBoundSteps(const IntegerJob& job, Effort& effort) {
  if (MayLeaveUncut(job)) return 0;
  const std::int64_t by_length = LengthBoundSteps(job, effort) * job.step;
  return ReachableBound(job, std::max(by_length, CapacityBound(job))) / job.step;
}

// Past a hundred cut rows the generation leaves thousands of patterns, more than Cbc's root can
// take within the time limit: it gets those of the relaxation's solution, the incumbent's and the
// start's.
std::vector<Pattern> CbcPatterns(const Relaxation& relaxation, const std::vector<Column>& incumbent,
                                 const std::vector<Pattern>& start) {
  if (relaxation.bars.size() != relaxation.patterns.size()) {
    return WithUnique(relaxation.patterns, WithUnique(PatternsOf(incumbent), start));
  }
  std::vector<Pattern> used;
  for (std::size_t j = 0; j < relaxation.patterns.size(); ++j) {
    if (relaxation.bars[j] > WholeBars) used.push_back(relaxation.patterns[j]);
  }
  return WithUnique(std::move(used), WithUnique(PatternsOf(incumbent), start));
}

// With several stock rows the relaxation's bound is often short of what whole bars of each row
// can reach: the search over those counts raises it, and finds schedules on the way.
void StepBeyondTheBound(const IntegerJob& job, const Relaxation& relaxation, Search& search,
                        Effort& effort) {
  if (search.columns.empty() || !relaxation.complete || job.stock.size() < 2 ||
      ValueOf(job, search.columns) / job.step <= search.bound_steps || effort.Passed()) {
    return;
  }
  CountSearch counted = SearchStockCounts(job, relaxation, search.patterns, search.columns, effort);
  if (!counted.columns.empty()) {
    search.columns = std::move(counted.columns);
    effort.Found(ValueOf(job, search.columns));
  }
  search.bound_steps = std::max(search.bound_steps, counted.bound_steps);
}

}  // namespace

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
    for (const auto& [i, count] : column.pattern.pieces) {
      cut[static_cast<std::size_t>(i)] += column.bars * count;
    }
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] > job.cuts[i].quantity) return false;
    if (cut[i] < job.cuts[i].quantity && !MayLeaveUncut(job)) return false;
  }
  return Admissible(job, columns);
}

// The bound from capacity alone, exact in whole units: the pieces with a saw cut after each fill
// sum (l + k)·q, a bar of length L holds L + k of that, and no schedule is worth less than bars
// taken in fractions, the cheapest per unit first, each row as far as its bars on hand go. Also no
// fewer bars than the longest bar needs.
std::int64_t CapacityBound(const IntegerJob& job) {
  if (MayLeaveUncut(job) || job.stock.empty()) return 0;
  __int128 pieces = 0;
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    pieces += static_cast<__int128>(Width(job, static_cast<int>(i))) * job.cuts[i].quantity;
  }
  std::vector<std::size_t> order(job.stock.size());
  std::int64_t longest = 0, least = job.stock[0].value;
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    order[s] = s;
    longest = std::max(longest, Capacity(job, static_cast<int>(s)));
    least = std::min(least, job.stock[s].value);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return static_cast<__int128>(job.stock[a].value) * Capacity(job, static_cast<int>(b)) <
           static_cast<__int128>(job.stock[b].value) * Capacity(job, static_cast<int>(a));
  });
  __int128 value = 0, need = pieces;
  for (const std::size_t s : order) {
    if (need <= 0) break;
    const __int128 capacity = Capacity(job, static_cast<int>(s));
    const std::int64_t on_hand = job.stock[s].on_hand;
    if (on_hand >= 0 && on_hand * capacity < need) {
      value += static_cast<__int128>(on_hand) * job.stock[s].value;
      need -= on_hand * capacity;
      continue;
    }
    value += (need * job.stock[s].value + capacity - 1) / capacity;
    need = 0;
  }
  // Bars on hand too few for the pieces: the job's search says so, not this bound.
  if (need > 0) return 0;
  return std::max(static_cast<std::int64_t>(value), least * CeilDiv(pieces, longest));
}

// A bound raised to a value a schedule can reach: a whole number of steps, and no less than the
// cheapest bar times the fewest bars whose dearest price reaches the bound.
std::int64_t ReachableBound(const IntegerJob& job, std::int64_t bound) {
  if (bound <= 0) return 0;
  std::int64_t least = job.stock[0].value, most = 0;
  for (const IntegerJob::Stock& row : job.stock) {
    least = std::min(least, row.value);
    most = std::max(most, row.value);
  }
  if (MayLeaveUncut(job) || most == 0) return CeilDiv(bound, job.step) * job.step;
  const std::int64_t bars = CeilDiv(bound, most);
  return CeilDiv(std::max(bound, least * bars), job.step) * job.step;
}

Search SolveJob(const IntegerJob& job, const std::vector<Column>& start, std::size_t limit,
                Effort& effort) {
  Search search;
  const std::vector<Pattern> start_patterns = PatternsOf(start);
  // A start that meets the plain bounds is proven without a search: a better start never costs
  // more work.
  const std::int64_t plain = PlainBoundSteps(job, effort);
  effort.Bounded(plain * job.step);
  if (!start.empty() && ValueOf(job, start) / job.step <= plain) {
    search.columns = start;
    search.patterns = start_patterns;
    search.bound_steps = plain;
    return search;
  }
  // Past a few cut rows a long list of patterns leaves Cbc too many to search well: the
  // generated ones and the rounded relaxation do better there.
  const std::size_t most_listed =
      job.cuts.size() > MaxCutsWithoutRounding ? std::min(limit, MaxPatternsForFewest) : limit;
  if (auto listed = ListMaximalPatterns(job, most_listed, effort)) {
    // Every schedule is covered by one over maximal patterns at the same cost: a proof.
    search.patterns = WithUnique(std::move(*listed), start_patterns);
    const IntegerSolution solved = SolveOverPatterns(job, search.patterns, start, effort, plain);
    search.columns = solved.columns;
    search.bound_steps = solved.finished ? solved.value / job.step : RoundUpToStep(solved.bound);
  } else {
    // The relaxation starts from the problem alone, so that its bound does not hang on the
    // start; the start's patterns join for the integer problem, where the start is the first
    // incumbent.
    std::vector<Pattern> first = WithUnique(SinglePiecePatterns(job), WholeJobPatterns(job));
    // With bars on hand the single-piece patterns may not fit within them: the start's do.
    if (std::any_of(job.stock.begin(), job.stock.end(),
                    [](const IntegerJob::Stock& s) { return s.on_hand >= 0; })) {
      first = WithUnique(std::move(first), start_patterns);
    }
    const Relaxation relaxation = GeneratePatterns(job, std::move(first), effort);
    if (effort.SafetyStopped()) {
      // Nothing more is searched: the start stays with the bound reached, and the patterns of a
      // large job (hundreds of thousands) are not copied past the stop.
      search.columns = start;
      search.patterns = start_patterns;
      search.bound_steps = std::max(plain, RoundUpToStep(relaxation.bound));
      effort.Bounded(ReachableBound(job, search.bound_steps * job.step));
      return search;
    }
    search.patterns = WithUnique(relaxation.patterns, start_patterns);
    search.bound_steps = std::max(plain, RoundUpToStep(relaxation.bound));
    effort.Bounded(ReachableBound(job, search.bound_steps * job.step));
    // The relaxation rounded is most often the best schedule, or a step from it: a far better
    // first incumbent than the start, and often proven at once. Over a few cut rows Cbc finds
    // the best at once by itself.
    std::vector<Column> incumbent = start;
    if (job.cuts.size() > MaxCutsWithoutRounding) {
      std::vector<Column> rounded = RoundResidual(job, relaxation, search.patterns, effort);
      if (!rounded.empty() &&
          (incumbent.empty() || ValueOf(job, rounded) < ValueOf(job, incumbent))) {
        incumbent = std::move(rounded);
        effort.Found(ValueOf(job, incumbent));
      }
    }
    if (job.cuts.size() > MaxCutsForOneColumn) {
      search.patterns = CbcPatterns(relaxation, incumbent, start_patterns);
    }
    IntegerSolution solved;
    if (!incumbent.empty() && ValueOf(job, incumbent) / job.step <= search.bound_steps) {
      solved.columns = incumbent;
    } else {
      solved = SolveOverPatterns(job, search.patterns, incumbent, effort,
                                 std::max(plain, search.bound_steps));
    }
    search.columns = solved.columns;
    const std::int64_t found = ValueOf(job, search.columns) / job.step;
    if (!search.columns.empty() && relaxation.complete && found > search.bound_steps &&
        !effort.Passed()) {
      // A better schedule stays within found − 1 of the relaxation: only patterns whose
      // reduced cost is that small can take part, and when they are few the integer problem
      // over them is decided outright.
      const double slack =
          static_cast<double>(found - 1) - relaxation.bound + BoundMargin(relaxation.bound);
      if (auto near = ListPatternsNearPrices(job, relaxation.worth, relaxation.scarcity, slack,
                                             limit, effort)) {
        search.patterns = WithUnique(std::move(search.patterns), *near);
        solved = SolveOverPatterns(job, search.patterns, search.columns, effort, plain);
        search.columns = solved.columns;
        if (solved.finished) search.bound_steps = solved.value / job.step;
      } else {
        effort.NoteWorkLimit();
      }
    }
    StepBeyondTheBound(job, relaxation, search, effort);
  }
  search.bound_steps = std::max(search.bound_steps, plain);
  effort.Bounded(ReachableBound(job, search.bound_steps * job.step));
  return search;
}

}  // namespace tresvane::optimum
