#include "optimum/IntegerJob.h"

#include <cmath>
#include <numeric>

#include "model/Conversions.h"

namespace tresvane::optimum {

IntegerJob MakeIntegerJob(const Problem& problem, Method method) {
  IntegerJob job;
  job.saw = std::max<std::int64_t>(0, Hundredths(problem.saw_cut));
  for (std::size_t i = 0; i < problem.cuts.size(); ++i) {
    const ProblemCut& cut = problem.cuts[i];
    if (cut.Quantity <= 0 || Hundredths(cut.Length) <= 0) continue;
    job.cuts.push_back({static_cast<int>(i), Hundredths(cut.Length), cut.Quantity});
  }
  std::int64_t shortest = 0;
  for (const IntegerJob::Cut& cut : job.cuts) {
    if (shortest == 0 || cut.length < shortest) shortest = cut.length;
  }
  std::int64_t step = 0;
  for (std::size_t k = 0; k < problem.stock.size(); ++k) {
    const ProblemStock& row = problem.stock[k];
    const std::int64_t length = Hundredths(row.Length);
    const std::int64_t value = method == Method::A ? Hundredths(row.Price) : length;
    if (length <= 0 || value <= 0 || length < shortest) continue;
    job.stock.push_back({static_cast<int>(k), length, value});
    step = std::gcd(step, value);
  }
  job.step = step > 0 ? step : 1;
  return job;
}

std::int64_t PiecesLength(const IntegerJob& job, const Pattern& pattern) {
  std::int64_t used = 0;
  for (std::size_t i = 0; i < job.cuts.size(); ++i) used += pattern.counts[i] * job.cuts[i].length;
  return used;
}

SparseColumn SparseColumnOf(const Pattern& pattern) {
  SparseColumn column;
  for (std::size_t i = 0; i < pattern.counts.size(); ++i) {
    if (pattern.counts[i] == 0) continue;
    column.rows.push_back(static_cast<int>(i));
    column.elements.push_back(static_cast<double>(pattern.counts[i]));
  }
  return column;
}

bool Fits(const IntegerJob& job, const Pattern& pattern) {
  std::int64_t pieces = 0;
  for (const std::int64_t c : pattern.counts) {
    if (c < 0) return false;
    pieces += c;
  }
  if (pieces == 0) return false;
  const std::int64_t saw_total = (pieces - 1) * job.saw;
  return PiecesLength(job, pattern) + saw_total <=
         job.stock[static_cast<std::size_t>(pattern.stock)].length;
}

std::vector<Column> ColumnsOfPlan(const IntegerJob& job, const Plan& plan) {
  std::vector<Column> columns;
  for (const PlanStep& step : plan.steps) {
    int stock = -1;
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      if (job.stock[s].row == step.standard_row - 1) stock = static_cast<int>(s);
    }
    if (stock < 0 || step.bars <= 0) continue;
    Column column{{stock, std::vector<std::int64_t>(job.cuts.size(), 0)}, step.bars};
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      const auto row = static_cast<std::size_t>(job.cuts[i].row);
      if (row < step.pieces.size()) column.pattern.counts[i] = step.pieces[row];
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

std::int64_t ValueOf(const IntegerJob& job, const std::vector<Column>& columns) {
  std::int64_t value = 0;
  for (const Column& column : columns) {
    value += column.bars * job.stock[static_cast<std::size_t>(column.pattern.stock)].value;
  }
  return value;
}

}  // namespace tresvane::optimum
