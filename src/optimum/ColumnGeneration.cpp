#include "optimum/ColumnGeneration.h"

#include <ClpSimplex.hpp>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Tolerances.h"
#include "optimum/CbcRun.h"
#include "optimum/PatternPricing.h"

namespace tresvane::optimum {

namespace {

double ObjectiveOf(const IntegerJob& job, int stock) {
  return static_cast<double>(job.stock[static_cast<std::size_t>(stock)].value / job.step);
}

// Rows of the master: the cuts (at least as many pieces as asked), then one per stock row with
// bars on hand or bars it must use (between those two counts), then the limit on the length left
// uncut, if any.
struct MasterRows {
  std::vector<int> of_stock;  // row per stock index, -1 when unlimited
  int uncut = -1;
};

MasterRows AddRows(ClpSimplex& lp, const IntegerJob& job) {
  MasterRows rows;
  const int m = static_cast<int>(job.cuts.size());
  int count = m;
  for (const IntegerJob::Stock& stock : job.stock)
    rows.of_stock.push_back(stock.on_hand >= 0 || stock.at_least > 0 ? count++ : -1);
  if (MayLeaveUncut(job) && job.most_uncut >= 0) rows.uncut = count++;
  lp.resize(count, 0);
  for (int i = 0; i < m; ++i) {
    lp.setRowLower(i, static_cast<double>(job.cuts[static_cast<std::size_t>(i)].quantity));
    lp.setRowUpper(i, COIN_DBL_MAX);
  }
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    if (rows.of_stock[s] < 0) continue;
    const IntegerJob::Stock& stock = job.stock[s];
    lp.setRowLower(rows.of_stock[s],
                   stock.at_least > 0 ? static_cast<double>(stock.at_least) : -COIN_DBL_MAX);
    lp.setRowUpper(rows.of_stock[s],
                   stock.on_hand >= 0 ? static_cast<double>(stock.on_hand) : COIN_DBL_MAX);
  }
  if (rows.uncut >= 0) {
    lp.setRowLower(rows.uncut, -COIN_DBL_MAX);
    lp.setRowUpper(rows.uncut, static_cast<double>(job.most_uncut));
  }
  return rows;
}

// Columns waiting to join the simplex: added one at a time, each would copy every column before.
struct NewColumns {
  std::vector<CoinBigIndex> starts{0};
  std::vector<int> rows;
  std::vector<double> elements, lower, upper, objective;

  void Add(const IntegerJob& job, const MasterRows& master, const Pattern& pattern) {
    for (const auto& [cut, count] : pattern.pieces) {
      rows.push_back(cut);
      elements.push_back(static_cast<double>(count));
    }
    const int row = master.of_stock[static_cast<std::size_t>(pattern.stock)];
    if (row >= 0) {
      rows.push_back(row);
      elements.push_back(1);
    }
    starts.push_back(static_cast<CoinBigIndex>(rows.size()));
    lower.push_back(0);
    upper.push_back(COIN_DBL_MAX);
    objective.push_back(ObjectiveOf(job, pattern.stock));
  }

  void JoinTo(ClpSimplex& lp) {
    if (lower.empty()) return;
    lp.addColumns(static_cast<int>(lower.size()), lower.data(), upper.data(), objective.data(),
                  starts.data(), rows.data(), elements.data());
    *this = NewColumns{};
  }
};

// One column per cut for its pieces left uncut, where the job allows that.
void AddUncutColumns(ClpSimplex& lp, const IntegerJob& job, const MasterRows& rows) {
  if (!MayLeaveUncut(job)) return;
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    std::vector<int> index{static_cast<int>(i)};
    std::vector<double> element{1};
    if (rows.uncut >= 0) {
      index.push_back(rows.uncut);
      element.push_back(static_cast<double>(job.cuts[i].length));
    }
    lp.addColumn(static_cast<int>(index.size()), index.data(), element.data(), 0.0,
                 static_cast<double>(job.cuts[i].quantity),
                 static_cast<double>(job.uncut_value[i] / job.step));
  }
}

// Farley's bound: the Lagrangian bound at the duals scaled down by theta, at which no pattern's
// column has a negative reduced cost. A column for pieces left uncut is bounded by its quantity:
// where its reduced cost at those duals is negative it sits at that bound and lowers the bound by
// its cost there, as the relaxation's own value counts it.
double FarleyBound(const IntegerJob& job, const std::vector<double>& worth, double uncut_dual,
                   double dual_value, double theta) {
  double bound = dual_value / theta;
  for (std::size_t i = 0; i < job.uncut_value.size(); ++i) {
    const IntegerJob::Cut& cut = job.cuts[i];
    const double reduced = static_cast<double>(job.uncut_value[i] / job.step) -
                           (worth[i] + static_cast<double>(cut.length) * uncut_dual) / theta;
    bound += std::min(0.0, reduced) * static_cast<double>(cut.quantity);
  }
  return bound;
}

}  // namespace

std::int64_t RoundUpToStep(double steps) {
  if (!(steps > 0)) return 0;
  return static_cast<std::int64_t>(std::ceil(steps - BoundMargin(steps)));
}

namespace {

// Past this many stock rows a pattern per stock row and cut would be millions of columns: each cut
// starts on the rows that hold the most of it, those without a limit first.
constexpr std::size_t MaxStockRowsForEveryStart = 64;
constexpr std::size_t StartRowsPerCut = 16;

// Per stock row, the cuts it starts with.
std::vector<std::vector<std::size_t>> StartCuts(const IntegerJob& job) {
  std::vector<std::vector<std::size_t>> cuts(job.stock.size());
  const bool every = job.stock.size() <= MaxStockRowsForEveryStart;
  std::vector<std::pair<std::int64_t, std::size_t>> rows;  // (rank, stock row), least rank first
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    rows.clear();
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      const std::int64_t fit = Capacity(job, static_cast<int>(s)) / Width(job, static_cast<int>(i));
      if (fit < 1) continue;
      const bool unlimited = job.stock[s].on_hand < 0;
      rows.emplace_back(every ? 0 : (unlimited ? 0 : 1) * (std::int64_t{1} << 40) - fit, s);
    }
    if (!every && rows.size() > StartRowsPerCut) {
      std::partial_sort(rows.begin(), rows.begin() + StartRowsPerCut, rows.end());
      rows.resize(StartRowsPerCut);
    }
    for (const auto& [rank, s] : rows) cuts[s].push_back(i);
  }
  return cuts;
}

}  // namespace

std::vector<Pattern> SinglePiecePatterns(const IntegerJob& job) {
  std::vector<Pattern> patterns;
  const std::vector<std::vector<std::size_t>> start = StartCuts(job);
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    std::vector<std::size_t> cuts = start[s];
    std::sort(cuts.begin(), cuts.end());
    for (const std::size_t i : cuts) {
      const std::int64_t fit = Capacity(job, static_cast<int>(s)) / Width(job, static_cast<int>(i));
      const std::int64_t count = std::min(fit, job.cuts[i].quantity);
      if (count < 1) continue;
      patterns.push_back({static_cast<int>(s), {{static_cast<int>(i), count}}});
    }
  }
  return patterns;
}

std::vector<Pattern> WholeJobPatterns(const IntegerJob& job) {
  std::vector<Pattern> patterns;
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    Pattern pattern{static_cast<int>(s), {}};
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      if (job.cuts[i].quantity != 0)
        pattern.pieces.push_back({static_cast<int>(i), job.cuts[i].quantity});
    }
    if (Fits(job, pattern)) patterns.push_back(std::move(pattern));
  }
  return patterns;
}

namespace {

// The patterns of the master problem: every one generated, and which of them are columns of the
// simplex now. Past a hundred cut rows a column long out of the basis is taken out of the simplex
// (its work per iteration grows with the columns) and comes back when the pricing finds it again.
class Master {
 public:
  // Every pattern the master gets joins `patterns`, which must outlive it.
  Master(const IntegerJob& job, ClpSimplex& lp, const MasterRows& rows, bool prune,
         std::vector<Pattern>& patterns)
      : job_(job),
        lp_(lp),
        rows_(rows),
        first_(lp.numberColumns()),
        prune_(prune),
        index_(patterns),
        in_simplex_(patterns.size(), false) {}

  // False when the pattern is a column already.
  bool Add(const Pattern& pattern) {
    const auto [at, fresh] = index_.Insert(pattern);
    if (fresh) {
      in_simplex_.push_back(false);
    } else if (in_simplex_[at]) {
      return false;
    }
    waiting_.Add(job_, rows_, pattern);
    columns_.push_back(at);
    in_simplex_[at] = true;
    idle_.push_back(0);
    return true;
  }

  // The patterns added since the last solve join the simplex.
  void JoinNew() { waiting_.JoinTo(lp_); }

  // Bars of every pattern in the simplex's solution, 0 for those out of it.
  std::vector<double> Bars(std::size_t patterns) const {
    std::vector<double> bars(patterns, 0);
    const double* x = lp_.primalColumnSolution();
    for (std::size_t j = 0; j < columns_.size(); ++j) bars[columns_[j]] = x[first_ + j];
    return bars;
  }

  // After a solve: columns out of the basis for many rounds leave the simplex.
  void Prune() {
    JoinNew();
    if (!prune_) return;
    std::vector<int> drop;
    std::size_t kept = 0;
    for (std::size_t j = 0; j < columns_.size(); ++j) {
      const int column = first_ + static_cast<int>(j);
      const bool basic = lp_.getColumnStatus(column) == ClpSimplex::basic;
      idle_[j] = basic ? 0 : idle_[j] + 1;
      if (idle_[j] > MaxIdleRounds) {
        drop.push_back(column);
        in_simplex_[columns_[j]] = false;
        continue;
      }
      columns_[kept] = columns_[j];
      idle_[kept] = idle_[j];
      ++kept;
    }
    if (drop.empty()) return;
    columns_.resize(kept);
    idle_.resize(kept);
    lp_.deleteColumns(static_cast<int>(drop.size()), drop.data());
  }

 private:
  static constexpr int MaxIdleRounds = 50;
  const IntegerJob& job_;
  ClpSimplex& lp_;
  const MasterRows& rows_;
  int first_;
  bool prune_;
  NewColumns waiting_;
  PatternIndex index_;
  std::vector<bool> in_simplex_;      // per pattern: a column of the simplex now
  std::vector<std::size_t> columns_;  // the pattern of each simplex column from first_ on
  std::vector<int> idle_;             // rounds each has been out of the basis
};

}  // namespace

Relaxation GeneratePatterns(const IntegerJob& job, std::vector<Pattern> start, Effort& effort,
                            Rounds rounds) {
  Relaxation result;
  ClpSimplex lp;
  lp.setLogLevel(0);
  lp.messageHandler()->setLogLevel(0);
  StopAtSafetyStop(lp, effort);
  const int m = static_cast<int>(job.cuts.size());
  const MasterRows rows = AddRows(lp, job);
  AddUncutColumns(lp, job, rows);
  // Past a hundred cut rows the rounds are many and each one's simplex solve costs far more than
  // its pricing: several columns a round, and a master kept small.
  const bool large = job.cuts.size() > MaxCutsForOneColumn;
  const bool several = large && rounds == Rounds::BySize;
  Master master(job, lp, rows, several, result.patterns);
  for (const Pattern& pattern : start) master.Add(pattern);

  std::vector<double> worth(job.cuts.size(), 0), scarcity(job.stock.size(), 0);
  for (int round = 0;; ++round) {
    if (round == effort.Budget().max_rounds) {
      effort.NoteWorkLimit();
      break;
    }
    // A large master takes seconds to solve: the safety clock holds inside it too.
    master.JoinNew();
    lp.setMaximumWallSeconds(std::max(0.001, effort.SecondsLeft()));
    lp.primal();
    if (lp.status() != 0) {
      effort.Passed();
      break;
    }
    result.bars = master.Bars(result.patterns.size());
    const double* duals = lp.dualRowSolution();
    double dual_value = 0;
    for (int i = 0; i < m; ++i) {
      worth[static_cast<std::size_t>(i)] = std::max(0.0, duals[i]);
      dual_value += worth[static_cast<std::size_t>(i)] *
                    static_cast<double>(job.cuts[static_cast<std::size_t>(i)].quantity);
    }
    // A bar on hand that is scarce is worth more than its price, a bar the schedule must use
    // less: the dual of its row, at its upper or its lower end.
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      const int row = rows.of_stock[s];
      const IntegerJob::Stock& stock = job.stock[s];
      double dual = row >= 0 ? duals[row] : 0;
      if (stock.on_hand < 0) dual = std::max(0.0, dual);
      if (stock.at_least <= 0) dual = std::min(0.0, dual);
      scarcity[s] = -dual;
      dual_value += dual * static_cast<double>(dual > 0 ? stock.at_least : stock.on_hand);
    }
    const double uncut_dual = rows.uncut >= 0 ? std::min(0.0, duals[rows.uncut]) : 0;
    dual_value += uncut_dual * static_cast<double>(std::max<std::int64_t>(0, job.most_uncut));
    // theta: how far the dearest pattern at these prices is worth more than it costs.
    double theta = 1;
    bool exact = true, added = false;
    // A pattern that improves the relaxation is enough for this round.
    std::vector<double> enough;
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      const double cost = ObjectiveOf(job, static_cast<int>(s)) + scarcity[s];
      enough.push_back(cost + EnoughRelative * std::max(1.0, cost));
    }
    const std::vector<PricedPattern> every = PriceEveryStock(job, worth, effort, enough, several);
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      const PricedPattern& priced = every[s];
      exact = exact && priced.exact;
      const double cost = ObjectiveOf(job, static_cast<int>(s));
      const double gain = priced.bound - scarcity[s];
      if (cost > 0) {
        theta = std::max(theta, gain / cost);
      } else if (gain > ImprovesRelative) {
        theta = std::numeric_limits<double>::infinity();
      }
      if (priced.value - scarcity[s] > cost + ImprovesRelative * std::max(1.0, cost)) {
        added = master.Add(priced.pattern) || added;
      }
      // Each of these improves the relaxation too; they save rounds, each a simplex solve.
      for (const Pattern& pattern : priced.more) {
        added = master.Add(pattern) || added;
      }
    }
    if (std::isfinite(theta)) {
      result.bound = std::max(result.bound, FarleyBound(job, worth, uncut_dual, dual_value, theta));
    }
    if (!added) {
      result.complete = exact;
      if (exact) {
        result.worth = worth;
        result.scarcity = scarcity;
        result.bound = std::max(result.bound, lp.objectiveValue());
      }
      break;
    }
    master.Prune();
    if (!effort.VisitsLeft()) break;
  }
  return result;
}

}  // namespace tresvane::optimum
