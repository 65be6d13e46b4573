/*
 * Copies a problem's rows into a job in their order, widening each float by way of its decimal
 * text.
 */
#include "model/Job.h"

#include "model/Conversions.h"

namespace tresvane {

Job JobOfProblem(const Problem& problem, Method method) {
  Job job;
  job.method = method;
  job.saw_cut = DecimalValue(problem.saw_cut);
  for (const ProblemStock& row : problem.stock) {
    StockRow stock;
    stock.length = DecimalValue(row.Length);
    // A price of 0 leaves the optional empty, which JobProblems reports under Method A.
    if (row.Price != 0) stock.price = DecimalValue(row.Price);
    job.stock.push_back(stock);
  }
  for (const ProblemCut& row : problem.cuts) {
    job.parts.push_back({DecimalValue(row.Length), row.Quantity, ""});
  }
  return job;
}

}  // namespace tresvane
