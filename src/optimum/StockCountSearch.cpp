#include "optimum/StockCountSearch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>

#include "model/Tolerances.h"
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

// Branches solved between two dives.
constexpr int DiveEvery = 24;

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

// The branch's bound, counts and basis from its solved relaxation; false when it is not complete.
bool Take(const IntegerJob& job, Branch& branch) {
  const Relaxation& r = branch.relaxation;
  if (!r.complete || r.bars.size() != r.patterns.size()) return false;
  branch.bound = RoundUpToStep(r.bound);
  branch.counts.assign(job.stock.size(), 0);
  branch.basis.clear();
  for (std::size_t j = 0; j < r.patterns.size(); ++j) {
    if (!(r.bars[j] > WholeBars)) continue;
    branch.counts[static_cast<std::size_t>(r.patterns[j].stock)] += r.bars[j];
    branch.basis.push_back(r.patterns[j]);
  }
  return true;
}

// Solves the branch's relaxation from the patterns of its parent's; false when the effort ran
// out before it was complete.
bool Solve(const IntegerJob& job, Branch& branch, const std::vector<Pattern>& start,
           std::int64_t found, Effort& effort) {
  const IntegerJob here = BranchJob(job, branch, found);
  std::vector<Pattern> first = SinglePiecePatterns(here);
  first.insert(first.end(), start.begin(), start.end());
  std::sort(first.begin(), first.end());
  first.erase(std::unique(first.begin(), first.end()), first.end());
  branch.relaxation = GeneratePatterns(here, std::move(first), effort);
  return Take(job, branch);
}

// The stock row to branch on: of those whose count is not whole, the one whose bars are worth
// most, as its count moves the value most. None when every count is whole.
int FractionalRow(const IntegerJob& job, const Branch& branch) {
  int row = -1;
  for (std::size_t s = 0; s < branch.counts.size(); ++s) {
    const double c = branch.counts[s];
    if (std::abs(c - std::round(c)) < WholeCount) continue;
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

// The two children of a branch on stock row `row`: at most the count rounded down, and at least
// the count rounded up; those worth less than the incumbent, the better first. Nothing when the
// effort ran out before both were solved.
std::optional<std::vector<Branch>> Children(const IntegerJob& job, const Branch& branch, int row,
                                            std::int64_t found, Effort& effort) {
  std::vector<Branch> children;
  const auto s = static_cast<std::size_t>(row);
  for (const bool fewer : {true, false}) {
    Branch child;
    child.lo = branch.lo;
    child.hi = branch.hi;
    if (fewer) {
      child.hi[s] = static_cast<std::int64_t>(std::floor(branch.counts[s]));
    } else {
      child.lo[s] = static_cast<std::int64_t>(std::ceil(branch.counts[s]));
    }
    if (!Solve(job, child, branch.basis, found, effort)) return std::nullopt;
    if (child.bound < found) children.push_back(std::move(child));
  }
  if (children.size() == 2 && children[1].bound < children[0].bound) {
    std::swap(children[0], children[1]);
  }
  return children;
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
  // The whole job's relaxation is the first branch's: leaving a piece uncut never pays there.
  first.relaxation = root;
  if (!Take(job, first)) return search;

  std::priority_queue<Branch, std::vector<Branch>, Later> open;
  std::int64_t floor = found;  // least bound of branches whose counts are whole but unmet
  const auto least_open = [&](std::int64_t held) {
    return open.empty() ? held : std::min(held, open.top().bound);
  };
  int solved = 1;
  // The search goes best bound first, which raises the bound; now and then it dives instead,
  // from a branch to the better of its two children until the counts come out whole, which is
  // where schedules better than the incumbent are found.
  std::optional<Branch> next = std::move(first);
  bool diving = true;
  int next_dive = 0;
  while (next || !open.empty()) {
    Branch branch;
    if (next) {
      branch = std::move(*next);
      next.reset();
    } else {
      if (open.top().bound >= found) break;
      branch = open.top();
      open.pop();
      if (diving) next_dive = solved + DiveEvery;
      diving = solved >= next_dive;
    }
    if (branch.bound >= found) continue;
    if (solved >= effort.Budget().max_count_branches || effort.Passed() || !effort.VisitsLeft()) {
      effort.NoteWorkLimit();
      search.bound_steps =
          std::max(search.bound_steps, std::min({found, floor, least_open(branch.bound)}));
      return search;
    }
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
    std::optional<std::vector<Branch>> children = Children(job, branch, row, found, effort);
    if (!children) {
      effort.NoteWorkLimit();
      search.bound_steps =
          std::max(search.bound_steps, std::min({found, floor, least_open(branch.bound)}));
      return search;
    }
    solved += 2;
    if (diving && !children->empty()) {
      next = std::move(children->front());
      children->erase(children->begin());
    }
    for (Branch& child : *children) open.push(std::move(child));
  }
  search.bound_steps = std::max(search.bound_steps, std::min(found, floor));
  return search;
}

}  // namespace tresvane::optimum
