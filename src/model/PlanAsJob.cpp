/*
 * Turns a problem and its plan from float lengths and 1-based row numbers into a job with exact
 * amounts and 0-based rows, and back again. Both directions build the job with JobOfProblem, so
 * row and part indices mean the same in each. WordsOfPlan works from the plan itself and leaves
 * out the same steps as JobPlanOfPlan, which keeps its offcuts in line with the converted steps.
 */
#include "model/PlanAsJob.h"

#include "model/Units.h"

namespace tresvane {

Job JobOfProblem(const Problem& problem, Method method) {
  Job job;
  job.method = method;
  job.saw_cut = AmountOfFloat<LengthUnit>(problem.saw_cut);
  for (const ProblemStock& row : problem.stock) {
    StockRow stock;
    stock.length = AmountOfFloat<LengthUnit>(row.Length);
    // A price of 0 means none is known, so the row's price is left unset rather than made a price
    // of zero.
    if (row.Price != 0) stock.price = AmountOfFloat<MoneyUnit>(row.Price);
    job.stock.push_back(stock);
  }
  for (const ProblemCut& row : problem.cuts) {
    job.parts.push_back({AmountOfFloat<LengthUnit>(row.Length), row.Quantity, ""});
  }
  return job;
}

JobPlan JobPlanOfPlan(const Problem& problem, const Plan& plan) {
  const Job job = JobOfProblem(problem, plan.method);
  std::vector<JobStep> steps;
  for (const PlanStep& step : plan.steps) {
    const int row = step.standard_row - 1;
    // The cast to size_t is reached only for a row of 0 or more; a negative one would turn into a
    // huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= job.stock.size()) continue;
    JobStep converted{row, step.bars, step.pieces};
    // Gives the step one count per part row: missing counts become 0 and surplus ones are dropped.
    converted.pieces.resize(job.parts.size(), 0);
    steps.push_back(std::move(converted));
  }
  JobPlan converted = PlanOfSteps(job, std::move(steps));
  // Set after PlanOfSteps so that these two values stand whatever it put there.
  converted.status = JobStatus::BestFound;
  converted.stopped_by = StopReason::WorkLimit;
  return converted;
}

Plan PlanOfJobPlan(const Problem& problem, Method method, const JobPlan& plan, const Plan& like) {
  const Job job = JobOfProblem(problem, method);
  Plan converted;
  converted.method = method;
  converted.priced = like.priced;
  converted.reference = like.reference;
  for (const JobStep& step : plan.steps) {
    // The waste of a bar is all that is not in pieces, the saw cuts too: in whole hundredths.
    Length waste = job.stock.at(static_cast<std::size_t>(step.stock)).length;
    // A bar of 6000 with counts 2 and 1 of parts 2500 and 900 leaves 6000 - 5000 - 900 = 100. The
    // at() calls throw std::out_of_range for a stock or part row the problem lacks, where
    // JobPlanOfPlan skips such a stock row.
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      waste -= step.pieces[i] * job.parts.at(i).length;
    }
    converted.steps.push_back({step.stock + 1, static_cast<std::int32_t>(step.bars), step.pieces,
                               ToFloat(waste.ToDouble())});
  }
  // Needs the finished steps, since the totals are added up from them. The advanced flag is not
  // taken from `like` and stays false.
  converted.totals = TotalsOfSteps(problem, method, converted.priced, converted.steps);
  return converted;
}

namespace {

std::string MoneyFigure(double x) { return FormatByPattern(x, "#0.00"); }

std::string Subtitle(const Plan& plan, bool best_possible, const std::string& saw_cut) {
  const bool a = plan.method == Method::A;
  std::string method;
  if (best_possible) {
    method = a ? "Least money wasted" : "Least material wasted";
  } else {
    method = a ? "Method A" : "Method B";
    if (plan.advanced) method += " with the Advanced search";
    method += a ? ": least money wasted" : ": least material wasted";
  }
  if (!saw_cut.empty()) method += "  ·  Saw cut " + saw_cut;
  return method;
}

std::vector<std::pair<std::string, std::string>> Totals(const Plan& plan, bool best_possible,
                                                        const std::string& saw_cut) {
  const PlanTotals& t = plan.totals;
  std::vector<std::pair<std::string, std::string>> rows;
  if (plan.priced) rows.emplace_back("Total cost", MoneyFigure(t.cost));
  rows.emplace_back("Material waste", MoneyFigure(t.material_waste) + " of " +
                                          NumberToText(t.length_bought) + " bought (" +
                                          MoneyFigure(t.material_waste_percent) + " %)");
  if (plan.priced) {
    rows.emplace_back("Money waste", MoneyFigure(t.money_waste) + " (" +
                                         MoneyFigure(t.money_waste_percent) + " %)");
  }
  std::string method = plan.method == Method::A ? "A" : "B";
  // Appends to the letter, so the row reads "AA  (with the Advanced search)" or "BA  (with the
  // Advanced search)".
  if (plan.advanced) method += "A  (with the Advanced search)";
  // Comes last because it replaces the whole text, the Advanced note included.
  if (best_possible) method = "O";  // as the report's method line
  rows.emplace_back("Method used", method);
  if (!saw_cut.empty()) rows.emplace_back("Saw cut", saw_cut);
  return rows;
}

}  // namespace

PlanWords WordsOfPlan(const Problem& problem, const Plan& plan, const std::string& title) {
  // The heading's text alone selects the best possible wording, so a caller must pass exactly
  // BestPossibleTitle to get it.
  const bool best_possible = title == BestPossibleTitle;
  PlanWords words;
  words.title = title;
  // Filled before the subtitle and totals are made: both leave the saw cut out when this text is
  // empty.
  if (problem.saw_cut != 0) words.saw_cut = NumberToText(problem.saw_cut);
  words.subtitle = Subtitle(plan, best_possible, words.saw_cut);
  words.totals = Totals(plan, best_possible, words.saw_cut);
  words.reference = plan.reference;
  for (const PlanGroup& group : GroupsInReportOrder(problem, plan)) {
    words.stock_order.push_back(group.standard_row - 1);
  }
  for (const PlanStep& step : plan.steps) {
    const int row = step.standard_row - 1;
    // The same test as in JobPlanOfPlan; if the two differed, each offcut after a skipped step
    // would belong to the wrong step.
    if (row < 0 || static_cast<std::size_t>(row) >= problem.stock.size()) continue;
    words.offcuts.push_back(OffcutAfterCuts(problem, step));
  }
  return words;
}

}  // namespace tresvane
