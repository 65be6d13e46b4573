#include "optimum/ColumnGeneration.h"

#include <ClpSimplex.hpp>
#include <algorithm>
#include <set>

#include "optimum/PatternPricing.h"

namespace tresvane::optimum {

namespace {

double ObjectiveOf(const IntegerJob& job, const Pattern& pattern) {
  return static_cast<double>(job.stock[static_cast<std::size_t>(pattern.stock)].value / job.step);
}

void AddColumn(ClpSimplex& lp, const IntegerJob& job, const Pattern& pattern) {
  const SparseColumn column = SparseColumnOf(pattern);
  lp.addColumn(static_cast<int>(column.rows.size()), column.rows.data(), column.elements.data(),
               0.0, COIN_DBL_MAX, ObjectiveOf(job, pattern));
}

}  // namespace

std::vector<Pattern> SinglePiecePatterns(const IntegerJob& job) {
  std::vector<Pattern> patterns;
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      const std::int64_t fit = Capacity(job, static_cast<int>(s)) / Width(job, static_cast<int>(i));
      const std::int64_t count = std::min(fit, job.cuts[i].quantity);
      if (count < 1) continue;
      Pattern pattern{static_cast<int>(s), std::vector<std::int64_t>(job.cuts.size(), 0)};
      pattern.counts[i] = count;
      patterns.push_back(std::move(pattern));
    }
  }
  return patterns;
}

std::vector<Pattern> WholeJobPatterns(const IntegerJob& job) {
  std::vector<Pattern> patterns;
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    Pattern pattern{static_cast<int>(s), {}};
    for (const IntegerJob::Cut& cut : job.cuts) pattern.counts.push_back(cut.quantity);
    if (Fits(job, pattern)) patterns.push_back(std::move(pattern));
  }
  return patterns;
}

Relaxation GeneratePatterns(const IntegerJob& job, std::vector<Pattern> start, Effort& effort) {
  Relaxation result;
  ClpSimplex lp;
  lp.setLogLevel(0);
  lp.messageHandler()->setLogLevel(0);
  const int m = static_cast<int>(job.cuts.size());
  lp.resize(m, 0);
  for (int i = 0; i < m; ++i) {
    lp.setRowLower(i, static_cast<double>(job.cuts[static_cast<std::size_t>(i)].quantity));
    lp.setRowUpper(i, COIN_DBL_MAX);
  }
  std::set<Pattern> known;
  for (Pattern& pattern : start) {
    if (!known.insert(pattern).second) continue;
    AddColumn(lp, job, pattern);
    result.patterns.push_back(std::move(pattern));
  }

  std::vector<double> worth(job.cuts.size(), 0);
  for (int round = 0;; ++round) {
    if (round == effort.Budget().max_rounds) {
      effort.NoteWorkLimit();
      break;
    }
    lp.primal();
    if (lp.status() != 0) break;
    const double* duals = lp.dualRowSolution();
    double dual_value = 0;
    for (int i = 0; i < m; ++i) {
      worth[static_cast<std::size_t>(i)] = std::max(0.0, duals[i]);
      dual_value += worth[static_cast<std::size_t>(i)] *
                    static_cast<double>(job.cuts[static_cast<std::size_t>(i)].quantity);
    }
    // theta: how far the dearest pattern at these prices is worth more than it costs.
    double theta = 1;
    bool exact = true, added = false;
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      const PricedPattern priced = PriceStock(job, static_cast<int>(s), worth, effort);
      exact = exact && priced.exact;
      const double cost = ObjectiveOf(job, priced.pattern);
      theta = std::max(theta, priced.bound / cost);
      if (priced.value > cost * (1 + 1e-9) && known.insert(priced.pattern).second) {
        AddColumn(lp, job, priced.pattern);
        result.patterns.push_back(priced.pattern);
        added = true;
      }
    }
    // The duals scaled down by theta are feasible for every pattern: Farley's bound.
    result.bound = std::max(result.bound, dual_value / theta);
    if (!added) {
      result.complete = exact;
      if (exact) result.worth = worth;
      break;
    }
    if (!effort.VisitsLeft()) break;
  }
  return result;
}

}  // namespace tresvane::optimum
