#include "optimum/LengthBound.h"

#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <cmath>

#include "optimum/CbcRun.h"
#include "optimum/PatternPricing.h"

namespace tresvane::optimum {

std::int64_t LengthBoundSteps(const IntegerJob& job, Effort& effort) {
  std::vector<double> width(job.cuts.size());
  double pieces = 0;
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    width[i] = static_cast<double>(Width(job, static_cast<int>(i)));
    pieces += width[i] * static_cast<double>(job.cuts[i].quantity);
  }
  // One row: sum U(s)·y(s) >= the pieces' length, y(s) bars of stock row s.
  std::vector<int> columns;
  std::vector<double> usable, lower, upper, objective;
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    const PricedPattern fullest = PriceStock(job, static_cast<int>(s), width, effort);
    columns.push_back(static_cast<int>(s));
    usable.push_back(std::floor(fullest.bound + 1e-9));
    lower.push_back(0);
    upper.push_back(COIN_DBL_MAX);
    objective.push_back(static_cast<double>(job.stock[s].value / job.step));
  }
  CoinPackedMatrix matrix(false, 0, 0);
  matrix.setDimensions(0, static_cast<int>(columns.size()));
  matrix.appendRow(static_cast<int>(columns.size()), columns.data(), usable.data());
  const double row_lower = pieces, row_upper = COIN_DBL_MAX;
  OsiClpSolverInterface solver;
  SilenceSolver(solver);
  solver.loadProblem(matrix, lower.data(), upper.data(), objective.data(), &row_lower, &row_upper);
  for (int j = 0; j < static_cast<int>(columns.size()); ++j) solver.setInteger(j);
  CbcModel model(solver);
  const double root =
      RunCbc(model, nullptr, 0, effort, effort.Budget().max_nodes, effort.Budget().max_iterations);
  const double bound = model.status() == 0 && model.isProvenOptimal() ? model.getObjValue() : root;
  return static_cast<std::int64_t>(std::ceil(bound - 1e-6 - 1e-9 * bound));
}

}  // namespace tresvane::optimum
