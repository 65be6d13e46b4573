#include "optimum/IntegerSolve.h"

#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <cmath>
#include <map>

#include "optimum/CbcRun.h"

namespace tresvane::optimum {

namespace {

double StepsOf(const IntegerJob& job, const Pattern& pattern) {
  return static_cast<double>(job.stock[static_cast<std::size_t>(pattern.stock)].value / job.step);
}

// No pattern needs more bars than it takes to cut the quantity of one of its pieces.
double MostBars(const IntegerJob& job, const Pattern& pattern) {
  std::int64_t most = 0;
  for (std::size_t i = 0; i < pattern.counts.size(); ++i) {
    if (pattern.counts[i] == 0) continue;
    const std::int64_t q = job.cuts[i].quantity;
    most = std::max(most, (q + pattern.counts[i] - 1) / pattern.counts[i]);
  }
  return static_cast<double>(most);
}

// The covering rows "at least as many pieces as asked" over the patterns' bar counts.
void LoadCovering(OsiClpSolverInterface& solver, const IntegerJob& job,
                  const std::vector<Pattern>& patterns, int extra_columns) {
  const auto n = static_cast<int>(patterns.size());
  CoinPackedMatrix matrix(true, 0, 0);
  matrix.setDimensions(static_cast<int>(job.cuts.size()), 0);
  std::vector<double> lower, upper, objective;
  for (const Pattern& pattern : patterns) {
    std::vector<int> rows;
    std::vector<double> elements;
    for (std::size_t i = 0; i < pattern.counts.size(); ++i) {
      if (pattern.counts[i] == 0) continue;
      rows.push_back(static_cast<int>(i));
      elements.push_back(static_cast<double>(pattern.counts[i]));
    }
    matrix.appendCol(static_cast<int>(rows.size()), rows.data(), elements.data());
    lower.push_back(0);
    upper.push_back(MostBars(job, pattern));
    objective.push_back(StepsOf(job, pattern));
  }
  for (int j = 0; j < extra_columns; ++j) {
    matrix.appendCol(0, nullptr, nullptr);
    lower.push_back(0);
    upper.push_back(1);
    objective.push_back(0);
  }
  std::vector<double> row_lower, row_upper;
  for (const IntegerJob::Cut& cut : job.cuts) {
    row_lower.push_back(static_cast<double>(cut.quantity));
    row_upper.push_back(COIN_DBL_MAX);
  }
  solver.loadProblem(matrix, lower.data(), upper.data(), objective.data(), row_lower.data(),
                     row_upper.data());
  for (int j = 0; j < n + extra_columns; ++j) solver.setInteger(j);
}

std::vector<double> StartVector(const std::vector<Pattern>& patterns,
                                const std::vector<Column>& start, std::size_t size) {
  std::map<Pattern, std::size_t> index;
  for (std::size_t j = 0; j < patterns.size(); ++j) index.emplace(patterns[j], j);
  std::vector<double> x(size, 0);
  for (const Column& column : start) {
    const auto found = index.find(column.pattern);
    if (found == index.end()) return {};
    x[found->second] += static_cast<double>(column.bars);
  }
  return x;
}

std::vector<Column> ColumnsOf(const std::vector<Pattern>& patterns, const double* x) {
  std::vector<Column> columns;
  for (std::size_t j = 0; j < patterns.size(); ++j) {
    const auto bars = static_cast<std::int64_t>(std::llround(x[j]));
    if (bars > 0) columns.push_back({patterns[j], bars});
  }
  return columns;
}

bool Covers(const IntegerJob& job, const std::vector<Column>& columns) {
  std::vector<std::int64_t> cut(job.cuts.size(), 0);
  for (const Column& column : columns) {
    for (std::size_t i = 0; i < cut.size(); ++i) cut[i] += column.bars * column.pattern.counts[i];
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] < job.cuts[i].quantity) return false;
  }
  return true;
}

}  // namespace

IntegerSolution SolveOverPatterns(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                  const std::vector<Column>& start, const Deadline& deadline) {
  IntegerSolution result;
  result.columns = start;
  result.value = ValueOf(job, start);
  if (patterns.empty()) return result;
  OsiClpSolverInterface solver;
  SilenceSolver(solver);
  LoadCovering(solver, job, patterns, 0);
  CbcModel model(solver);
  const std::vector<double> x0 = StartVector(patterns, start, patterns.size());
  const double start_steps = static_cast<double>(result.value / job.step);
  const double root = RunCbc(model, x0.empty() ? nullptr : x0.data(), start_steps, 1.0, deadline);

  // A run stopped early leaves Cbc's own bound unreliable; the root relaxation still holds.
  result.finished = model.status() == 0 && model.isProvenOptimal();
  result.bound = root;
  if (model.bestSolution() != nullptr) {
    std::vector<Column> found = ColumnsOf(patterns, model.bestSolution());
    const std::int64_t value = ValueOf(job, found);
    if (Covers(job, found) && (result.columns.empty() || value < result.value)) {
      result.columns = std::move(found);
      result.value = value;
    }
  }
  if (result.finished) result.bound = static_cast<double>(result.value / job.step);
  return result;
}

std::vector<Column> FewestPatterns(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                   std::int64_t value, const std::vector<Column>& start,
                                   const Deadline& deadline) {
  // Bars x(j) and switches y(j) in one problem: x(j) <= MostBars(j)·y(j), value <= `value`,
  // fewest switches on.
  const auto n = static_cast<int>(patterns.size());
  OsiClpSolverInterface solver;
  SilenceSolver(solver);
  LoadCovering(solver, job, patterns, n);
  for (int j = 0; j < n; ++j) {
    solver.setObjCoeff(j, 0);
    solver.setObjCoeff(n + j, 1);
    const int index[2] = {j, n + j};
    const double element[2] = {1, -MostBars(job, patterns[static_cast<std::size_t>(j)])};
    solver.addRow(2, index, element, -COIN_DBL_MAX, 0);
  }
  std::vector<int> index;
  std::vector<double> element;
  for (int j = 0; j < n; ++j) {
    index.push_back(j);
    element.push_back(StepsOf(job, patterns[static_cast<std::size_t>(j)]));
  }
  solver.addRow(n, index.data(), element.data(), -COIN_DBL_MAX,
                static_cast<double>(value / job.step) + 1e-6);

  std::vector<double> x0 = StartVector(patterns, start, patterns.size() * 2);
  double used = 0;
  if (!x0.empty()) {
    for (int j = 0; j < n; ++j) {
      if (x0[static_cast<std::size_t>(j)] > 0) {
        x0[static_cast<std::size_t>(n + j)] = 1;
        ++used;
      }
    }
  }
  CbcModel model(solver);
  RunCbc(model, x0.empty() ? nullptr : x0.data(), used, 1.0, deadline);
  if (model.bestSolution() == nullptr) return start;
  std::vector<Column> found = ColumnsOf(patterns, model.bestSolution());
  if (!Covers(job, found) || ValueOf(job, found) > value || found.size() >= start.size()) {
    return start;
  }
  return found;
}

}  // namespace tresvane::optimum
