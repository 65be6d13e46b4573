#include "optimum/StockCountSearch.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "optimum/ResidualRounding.h"

namespace tresvane::optimum {

namespace {

// Bars of each stock row in a branch: at least `lo`, at most `hi` (negative: no limit).
struct Branch {
  std::vector<std::int64_t> lo, hi;
  std::int64_t bound = 0;      // in steps
  std::vector<double> counts;  // bars of each stock row in its relaxation
  std::vector<Pattern> basis;  // the patterns its relaxation uses
  Relaxation relaxation;
};

struct Later {
  bool operator()(const Branch& a, const Branch& b) const { return a.bound > b.bound; }
};

// The job of a branch. A piece left uncut costs as much as the best schedule known, so that the
// branch's relaxation is always feasible and one that needs to leave a piece uncut is worth no
// less than that schedule.
IntegerJob BranchJob(const IntegerJob& job, const Branch& branch, std::int64_t found) {
  IntegerJob out = job;
  for (std::size_t s = 0; s < out.stock.size(); ++s) {
    IntegerJob::Stock& stock = out.stock[s];
    stock.at_least = branch.lo[s];
    if (branch.hi[s] >= 0) {
      stock.on_hand = stock.on_hand >= 0 ? std::min(stock.on_hand, branch.hi[s]) : branch.hi[s];
    }
  }
  out.uncut_value.assign(out.cuts.size(), found * job.step);
  out.most_uncut = -1;
  return out;
}

// Solves the branch's relaxation; false when the effort ran out before it was complete.
bool Solve(const IntegerJob& job, Branch& branch, const std::vector<Pattern>& start,
           std::int64_t found, Effort& effort) {
  const IntegerJob here = BranchJob(job, branch, found);
  std::vector<Pattern> first = SinglePiecePatterns(here);
  first.insert(first.end(), start.begin(), start.end());
  std::sort(first.begin(), first.end());
  first.erase(std::unique(first.begin(), first.end()), first.end());
  branch.relaxation = GeneratePatterns(here, std::move(first), effort);
  const Relaxation& r = branch.relaxation;
  if (!r.complete || r.bars.size() != r.patterns.size()) return false;
  branch.bound = RoundUpToStep(r.bound);
  branch.counts.assign(job.stock.size(), 0);
  branch.basis.clear();
  for (std::size_t j = 0; j < r.patterns.size(); ++j) {
    if (!(r.bars[j] > 1e-9)) continue;
    branch.counts[static_cast<std::size_t>(r.patterns[j].stock)] += r.bars[j];
    branch.basis.push_back(r.patterns[j]);
  }
  return true;
}

// The stock row to branch on: of those whose count is not whole, the one whose bars are worth
// most, as its count moves the value most. None when every count is whole.
int FractionalRow(const IntegerJob& job, const Branch& branch) {
  int row = -1;
  for (std::size_t s = 0; s < branch.counts.size(); ++s) {
    const double c = branch.counts[s];
    if (std::abs(c - std::round(c)) < 1e-6) continue;
    if (row < 0 || job.stock[s].value > job.stock[static_cast<std::size_t>(row)].value) {
      row = static_cast<int>(s);
    }
  }
  return row;
}

// A schedule with the whole counts of the branch, rounded from its relaxation.
std::vector<Column> ScheduleOf(const IntegerJob& job, const Branch& branch,
                               std::vector<Pattern>& patterns, std::int64_t found, Effort& effort) {
  IntegerJob exact = BranchJob(job, branch, found);
  for (std::size_t s = 0; s < exact.stock.size(); ++s) {
    exact.stock[s].at_least = 0;
    exact.stock[s].on_hand = std::llround(branch.counts[s]);
  }
  std::vector<Column> columns = RoundResidual(exact, branch.relaxation, patterns, effort);
  if (columns.empty() || !Admissible(job, columns)) return {};
  return columns;
}

}  // namespace

CountSearch SearchStockCounts(const IntegerJob& job, const Relaxation& root,
                              std::vector<Pattern>& patterns, const std::vector<Column>& incumbent,
                              Effort& effort) {
  CountSearch search;
  std::int64_t found = ValueOf(job, incumbent) / job.step;
  search.bound_steps = std::min(found, RoundUpToStep(root.bound));
  if (incumbent.empty() || MayLeaveUncut(job)) return search;

  Branch first;
  first.lo.assign(job.stock.size(), 0);
  first.hi.assign(job.stock.size(), -1);
  std::priority_queue<Branch, std::vector<Branch>, Later> open;
  std::int64_t floor = found;  // least bound of branches whose counts are whole but unmet
  int solved = 0;
  const auto finish = [&](std::int64_t least_open) {
    search.bound_steps = std::max(search.bound_steps, std::min({found, floor, least_open}));
    return search;
  };
  if (!Solve(job, first, {}, found, effort)) return finish(search.bound_steps);
  ++solved;
  open.push(std::move(first));
  while (!open.empty()) {
    if (open.top().bound >= found) return finish(found);
    if (solved >= effort.Budget().max_count_branches || effort.Passed() || !effort.VisitsLeft()) {
      effort.NoteWorkLimit();
      return finish(open.top().bound);
    }
    Branch branch = open.top();
    open.pop();
    const int row = FractionalRow(job, branch);
    if (row < 0) {
      // Whole counts: the branch's bound is their value; a schedule with those bars meets it.
      std::vector<Column> columns = ScheduleOf(job, branch, patterns, found, effort);
      const std::int64_t value = ValueOf(job, columns) / job.step;
      if (columns.empty() || value > branch.bound) floor = std::min(floor, branch.bound);
      if (!columns.empty() && value < found) {
        found = value;
        search.columns = std::move(columns);
      }
      continue;
    }
    const auto s = static_cast<std::size_t>(row);
    const double count = branch.counts[s];
    for (const bool fewer : {true, false}) {
      Branch child;
      child.lo = branch.lo;
      child.hi = branch.hi;
      if (fewer) {
        child.hi[s] = static_cast<std::int64_t>(std::floor(count));
      } else {
        child.lo[s] = static_cast<std::int64_t>(std::ceil(count));
      }
      if (!Solve(job, child, branch.basis, found, effort)) {
        effort.NoteWorkLimit();
        return finish(branch.bound);
      }
      ++solved;
      if (child.bound < found) open.push(std::move(child));
    }
  }
  return finish(found);
}

}  // namespace tresvane::optimum
