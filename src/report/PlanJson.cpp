/*
 * Writes the plan of a Find as JSON, naming stock and pieces by their lengths instead of row
 * numbers. AddPlanMembers is the centre: it fills in the steps, the bars to buy, the totals and
 * the cut list, and serves PlanMembers, the main document and the nested optimum alike. The cut
 * list takes a detour, as problem and plan are first converted to a job and its plan so that
 * CutListOf can order them. SolvedFindJson adds the members around these and turns the whole into
 * text.
 */
#include "report/PlanJson.h"

#include <cstdint>

#include "model/Conversions.h"
#include "model/PlanAsJob.h"
#include "report/CutList.h"
#include "report/JsonFigures.h"

namespace tresvane {

namespace {

using Json = nlohmann::ordered_json;

Json Length(float x) { return JsonFigure(DecimalValue(x)); }

// An unpriced row (price 0) has no price.
Json Price(float x) { return x == 0 ? Json(nullptr) : JsonFigure(DecimalValue(x)); }

// Money figures mean nothing in a report without prices.
Json Money(const Plan& plan, double x) { return plan.priced ? JsonFigure(x) : Json(nullptr); }

// Rows count from 1 here, so row 1 is element 0. For row 0 the cast wraps to a huge number, but
// the test of row comes first and gives null. The pointer leads into the problem's own stock and
// is good only as long as that vector is unchanged.
const ProblemStock* StockOf(const Problem& problem, int row) {
  const auto k = static_cast<std::size_t>(row - 1);
  return row >= 1 && k < problem.stock.size() ? &problem.stock[k] : nullptr;
}

Json StockMembers(const Problem& problem, int row) {
  const ProblemStock* stock = StockOf(problem, row);
  // An unknown row still gets both keys, with null values, so the shape of the object stays the
  // same for a reader.
  if (stock == nullptr) return {{"standard_length", nullptr}, {"price", nullptr}};
  return {{"standard_length", Length(stock->Length)}, {"price", Price(stock->Price)}};
}

Json StepJson(const Problem& problem, const PlanStep& step) {
  Json pieces = Json::array();
  // Counts are matched to cuts by index, and a cut the step does not use is skipped.
  for (std::size_t i = 0; i < step.pieces.size() && i < problem.cuts.size(); ++i) {
    if (step.pieces[i] <= 0) continue;
    pieces.push_back({{"length", Length(problem.cuts[i].Length)}, {"count", step.pieces[i]}});
  }
  Json out = StockMembers(problem, step.standard_row);
  out["bars"] = step.bars;
  out["pieces"] = std::move(pieces);
  out["waste"] = JsonFigure(step.waste);
  // Waste is stored in the step, but the offcut is computed from the problem and the step
  // together.
  out["offcut"] = JsonFigure(OffcutAfterCuts(problem, step));
  return out;
}

Json TotalsJson(const Plan& plan) {
  const PlanTotals& t = plan.totals;
  // The lengths and the waste percentage of material are written in any case; the money members go
  // through Money and turn null together when the plan is unpriced.
  return {{"cost", Money(plan, t.cost)},
          {"length_bought", JsonFigure(t.length_bought)},
          {"material_waste", JsonFigure(t.material_waste)},
          {"material_waste_percent", JsonFigure(t.material_waste_percent)},
          {"money_waste", Money(plan, t.money_waste)},
          {"money_waste_percent", Money(plan, t.money_waste_percent)}};
}

// The converted job counts in whole hundredths, so 12345 is written as 123.45.
Json Hundredths(std::int64_t x) { return JsonFigure(static_cast<double>(x) / 100.0); }

// The operator's cut list in the document's words: lengths where a job names rows.
Json CutListJson(const Problem& problem, const Plan& plan) {
  // Both conversions must start from the same problem, because the groups refer to stock and parts
  // by index and those indices are used on the problem again below.
  const Job job = JobOfProblem(problem, plan.method);
  const JobPlan converted = JobPlanOfPlan(problem, plan);
  Json groups = Json::array();
  for (const CutGroup& group : CutListOf(job, converted).groups) {
    Json pieces = Json::array();
    for (const CutPiece& piece : group.pieces) {
      // The length is read from the problem's own cut, while the positions come from the converted
      // plan and need scaling back.
      pieces.push_back({{"length", Length(problem.cuts[piece.part].Length)},
                        {"start", Hundredths(piece.start)},
                        {"end", Hundredths(piece.end)}});
    }
    // Groups count stock rows from 0 and StockMembers from 1, hence the step up by one; without it
    // each group would show the row before its own.
    Json out = StockMembers(problem, group.stock + 1);
    out["bars"] = group.bars;
    out["pieces"] = std::move(pieces);
    out["offcut"] = Hundredths(group.offcut);
    out["remnant"] = group.remnant;
    groups.push_back(std::move(out));
  }
  return groups;
}

// Members are added to the object passed in, so they follow the keys it already has; a caller
// controls the order by when it calls this.
void AddPlanMembers(Json& out, const Problem& problem, const Plan& plan) {
  Json steps = Json::array();
  for (const PlanStep& step : plan.steps) steps.push_back(StepJson(problem, step));
  Json bars = Json::array();
  for (const PlanGroup& group : GroupsInReportOrder(problem, plan)) {
    Json row = StockMembers(problem, group.standard_row);
    row["bars"] = group.bars;
    bars.push_back(std::move(row));
  }
  out["steps"] = std::move(steps);
  out["bars_to_buy"] = std::move(bars);
  out["totals"] = TotalsJson(plan);
  out["cut_list"] = CutListJson(problem, plan);
}

// The member "optimum": the optimal plan's members in the shape of the greedy ones, whether it is
// proven, the proven bound and why the search ended.
Json OptimumJson(const Problem& problem, const Optimum& optimum) {
  Json out = Json::object();
  AddPlanMembers(out, problem, optimum.plan);
  // These follow the plan's members, so the optimum starts with the same keys as the output of
  // PlanMembers.
  out["proven"] = optimum.proven;
  out["lower_bound"] = JsonFigure(optimum.lower_bound);
  out["stopped_by"] = StopReasonName(optimum.stopped_by);
  return out;
}

}  // namespace

nlohmann::ordered_json PlanMembers(const Problem& problem, const Plan& plan) {
  Json out = Json::object();
  AddPlanMembers(out, problem, plan);
  return out;
}

std::string SolvedFindJson(const SolvedFind& found, std::string_view status,
                           const Optimum* optimum) {
  const Plan& plan = found.plan;
  Json out = Json::object();
  out["status"] = std::string(status);
  out["method"] = plan.method == Method::A ? "A" : "B";
  out["advanced"] = plan.advanced;
  AddPlanMembers(out, found.problem, plan);
  out["saw_cut"] = Length(found.problem.saw_cut);
  out["reference"] = plan.reference;
  // Without an optimum the key is absent rather than null.
  if (optimum != nullptr) out["optimum"] = OptimumJson(found.problem, *optimum);
  // Bytes of the reference that are not UTF-8 are written as U+FFFD.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tresvane
