#include "optimum/IntegerSolve.h"

#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <cmath>

#include "model/Tolerances.h"
#include "optimum/CbcRun.h"

namespace tresvane::optimum {

namespace {

// Fewer set-ups are a nicety: a small share of the work, never the work of the proof.
constexpr int FewestPatternsShare = 20;

// No pattern needs more bars than it takes to cut the quantity of one of its pieces, nor more
// than its stock row has on hand.
double MostBars(const IntegerJob& job, const Pattern& pattern) {
  std::int64_t most = 0;
  for (const auto& [cut, count] : pattern.pieces) {
    const std::int64_t q = job.cuts[static_cast<std::size_t>(cut)].quantity;
    most = std::max(most, (q + count - 1) / count);
  }
  const std::int64_t on_hand = job.stock[static_cast<std::size_t>(pattern.stock)].on_hand;
  if (on_hand >= 0) most = std::min(most, on_hand);
  return static_cast<double>(most);
}

// Columns: bars x(j) of each pattern, then bars y(s) of each stock row (at most its bars on
// hand), then the pieces u(i) of each cut left uncut where the job allows that, then (with
// switches) one on/off switch z(j) per pattern. Rows: at least as many pieces as asked, less
// those left uncut; y(s) = sum of the x(j) of its patterns; the length left uncut within its
// limit. The value sits on y: branching on the bars of each stock row first closes the gap far
// sooner than branching on the many patterns that give the same bars.
struct Layout {
  int patterns = 0, stock = 0, uncut = 0;
  int X(int j) const { return j; }
  int Y(int s) const { return patterns + s; }
  int U(int i) const { return patterns + stock + i; }
  int Z(int j) const { return patterns + stock + uncut + j; }
};

Layout LoadCovering(OsiClpSolverInterface& solver, const IntegerJob& job,
                    const std::vector<Pattern>& patterns, bool switches) {
  const int m = static_cast<int>(job.cuts.size());
  const Layout layout{static_cast<int>(patterns.size()), static_cast<int>(job.stock.size()),
                      MayLeaveUncut(job) ? m : 0};
  const bool limited = layout.uncut > 0 && job.most_uncut >= 0;
  CoinPackedMatrix matrix(true, 0, 0);
  matrix.setDimensions(m + layout.stock + (limited ? 1 : 0), 0);
  // Room for every column at once: appended one by one into a full matrix, each would copy all
  // before it.
  CoinBigIndex elements = layout.stock + 2 * layout.uncut;
  for (const Pattern& pattern : patterns) {
    elements += static_cast<CoinBigIndex>(pattern.pieces.size()) + 1;
  }
  matrix.reserve(layout.patterns * (switches ? 2 : 1) + layout.stock + layout.uncut, elements);
  std::vector<double> lower, upper, objective;
  for (const Pattern& pattern : patterns) {
    // Besides its cut rows, the column counts one bar of its stock row.
    SparseColumn column = SparseColumnOf(pattern);
    column.rows.push_back(m + pattern.stock);
    column.elements.push_back(1);
    matrix.appendCol(static_cast<int>(column.rows.size()), column.rows.data(),
                     column.elements.data());
    lower.push_back(0);
    upper.push_back(MostBars(job, pattern));
    objective.push_back(0);
  }
  for (int s = 0; s < layout.stock; ++s) {
    const IntegerJob::Stock& stock = job.stock[static_cast<std::size_t>(s)];
    const int row = m + s;
    const double element = -1;
    matrix.appendCol(1, &row, &element);
    lower.push_back(0);
    upper.push_back(stock.on_hand >= 0 ? static_cast<double>(stock.on_hand) : COIN_DBL_MAX);
    objective.push_back(static_cast<double>(stock.value / job.step));
  }
  for (int i = 0; i < layout.uncut; ++i) {
    const IntegerJob::Cut& cut = job.cuts[static_cast<std::size_t>(i)];
    const int rows[2] = {i, m + layout.stock};
    const double elements[2] = {1, static_cast<double>(cut.length)};
    matrix.appendCol(limited ? 2 : 1, rows, elements);
    lower.push_back(0);
    upper.push_back(static_cast<double>(cut.quantity));
    objective.push_back(
        static_cast<double>(job.uncut_value[static_cast<std::size_t>(i)] / job.step));
  }
  for (int j = 0; switches && j < layout.patterns; ++j) {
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
  for (int s = 0; s < layout.stock; ++s) {
    row_lower.push_back(0);
    row_upper.push_back(0);
  }
  if (limited) {
    row_lower.push_back(-COIN_DBL_MAX);
    row_upper.push_back(static_cast<double>(job.most_uncut));
  }
  solver.loadProblem(matrix, lower.data(), upper.data(), objective.data(), row_lower.data(),
                     row_upper.data());
  for (int j = 0; j < solver.getNumCols(); ++j) solver.setInteger(j);
  return layout;
}

// Bars of each stock row first, then the patterns.
void SetPriorities(CbcModel& model, const Layout& layout) {
  std::vector<int> priorities(static_cast<std::size_t>(model.getNumCols()), 1000);
  for (int s = 0; s < layout.stock; ++s) priorities[static_cast<std::size_t>(layout.Y(s))] = 1;
  model.setLogLevel(0);
  model.messageHandler()->setLogLevel(0);
  model.findIntegers(false);
  model.passInPriorities(priorities.data(), false);
}

std::vector<double> StartVector(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                const std::vector<Column>& start, const Layout& layout,
                                std::size_t size) {
  PatternMap<std::size_t> index;
  for (std::size_t j = 0; j < patterns.size(); ++j) index.emplace(patterns[j], j);
  std::vector<double> x(size, 0);
  for (const Column& column : start) {
    const auto found = index.find(column.pattern);
    if (found == index.end()) return {};
    x[found->second] += static_cast<double>(column.bars);
    x[static_cast<std::size_t>(layout.Y(column.pattern.stock))] += static_cast<double>(column.bars);
  }
  if (layout.uncut > 0) {
    const std::vector<std::int64_t> left = UncutOf(job, start);
    for (int i = 0; i < layout.uncut; ++i) {
      x[static_cast<std::size_t>(layout.U(i))] =
          static_cast<double>(left[static_cast<std::size_t>(i)]);
    }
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

}  // namespace

IntegerSolution SolveOverPatterns(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                  const std::vector<Column>& start, Effort& effort,
                                  std::int64_t known_bound) {
  IntegerSolution result;
  result.columns = start;
  result.value = ValueOf(job, start);
  if (patterns.empty() || effort.Passed()) return result;
  OsiClpSolverInterface solver;
  SilenceSolver(solver);
  const Layout layout = LoadCovering(solver, job, patterns, false);
  CbcModel model(solver);
  SetPriorities(model, layout);
  const std::vector<double> x0 =
      StartVector(job, patterns, start, layout, static_cast<std::size_t>(solver.getNumCols()));
  const double start_steps = static_cast<double>(result.value / job.step);
  const SearchBudget& budget = effort.Budget();
  const double root = RunCbc(model, x0.empty() ? nullptr : x0.data(), start_steps, effort,
                             NodesFor(budget, solver.getNumCols()), budget.max_iterations,
                             static_cast<double>(known_bound), job.step);

  // A run stopped early leaves Cbc's own bound unreliable; the root relaxation still holds.
  result.finished = model.status() == 0 && model.isProvenOptimal() && !effort.SafetyStopped();
  result.bound = root;
  if (model.bestSolution() != nullptr) {
    std::vector<Column> found = ColumnsOf(patterns, model.bestSolution());
    const std::int64_t value = ValueOf(job, found);
    if (Admissible(job, found) && (result.columns.empty() || value < result.value)) {
      result.columns = std::move(found);
      result.value = value;
    }
  }
  if (result.finished) result.bound = static_cast<double>(result.value / job.step);
  if (!result.columns.empty()) effort.Found(result.value);
  return result;
}

std::vector<Column> FewestPatterns(const IntegerJob& job, const std::vector<Pattern>& patterns,
                                   std::int64_t value, const std::vector<Column>& start,
                                   Effort& effort) {
  // The switch z(j) of a pattern is on when it cuts any bar: x(j) <= MostBars(j)·z(j); the
  // value stays at `value` or less, and the fewest switches are on.
  const auto n = static_cast<int>(patterns.size());
  OsiClpSolverInterface solver;
  SilenceSolver(solver);
  const Layout layout = LoadCovering(solver, job, patterns, true);
  std::vector<int> index;
  std::vector<double> element;
  for (int c = layout.Y(0); c < layout.Z(0); ++c) {
    index.push_back(c);
    element.push_back(solver.getObjCoefficients()[c]);
    solver.setObjCoeff(c, 0);
  }
  solver.addRow(static_cast<int>(index.size()), index.data(), element.data(), -COIN_DBL_MAX,
                static_cast<double>(value / job.step) + HalfStep);
  for (int j = 0; j < n; ++j) {
    solver.setObjCoeff(layout.Z(j), 1);
    const int pair[2] = {layout.X(j), layout.Z(j)};
    const double weights[2] = {1, -MostBars(job, patterns[static_cast<std::size_t>(j)])};
    solver.addRow(2, pair, weights, -COIN_DBL_MAX, 0);
  }

  std::vector<double> x0 =
      StartVector(job, patterns, start, layout, static_cast<std::size_t>(solver.getNumCols()));
  double used = 0;
  if (!x0.empty()) {
    for (int j = 0; j < n; ++j) {
      if (x0[static_cast<std::size_t>(j)] > 0) {
        x0[static_cast<std::size_t>(layout.Z(j))] = 1;
        ++used;
      }
    }
  }
  CbcModel model(solver);
  // Strong branching costs many times a node's own work on these switch rows, for a nicety.
  model.setNumberStrong(0);
  model.setNumberBeforeTrust(0);
  const SearchBudget& budget = effort.Budget();
  RunCbc(model, x0.empty() ? nullptr : x0.data(), used, effort,
         NodesFor(budget, solver.getNumCols(), FewestPatternsShare),
         budget.max_iterations / FewestPatternsShare);
  if (model.bestSolution() == nullptr) return start;
  std::vector<Column> found = ColumnsOf(patterns, model.bestSolution());
  if (!Admissible(job, found) || ValueOf(job, found) > value || found.size() >= start.size()) {
    return start;
  }
  return found;
}

}  // namespace tresvane::optimum
