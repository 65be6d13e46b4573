/*
 * Turns a solved job or order into an ordered JSON value whose keys come out in the order they are
 * assigned here. JobResultJson handles one job with its plan: it writes the steps, remnants and
 * totals, then the cut list, which CutListOf works out again from the same pair. OrderResultJson
 * calls it once per material and puts figures computed over the whole plan in front. Nothing is
 * kept between calls, so job and plan must belong together, since rows are matched by index alone.
 */
#include "report/JobResultJson.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Conversions.h"
#include "model/JobStamp.h"
#include "model/RackStock.h"
#include "report/CutList.h"
#include "report/JsonFigures.h"

namespace tresvane {

namespace {

using Json = nlohmann::ordered_json;

Json StepJson(const Job& job, const JobStep& step, const std::vector<std::string>& rack) {
  Json pieces = Json::array();
  Length pieces_length;
  // Parts the step does not cut are left out, so each entry carries its own index: counts {0, 2,
  // 1} give part 1 with 2 and part 2 with 1. The double bound keeps a count without a part row
  // from being read.
  for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
    if (step.pieces[i] <= 0) continue;
    pieces.push_back({{"part", i}, {"count", step.pieces[i]}});
    pieces_length += step.pieces[i] * job.parts[i].length;
  }
  // A stock index outside the job's rows throws here instead of giving a wrong length.
  const Length length = job.stock.at(static_cast<std::size_t>(step.stock)).length;
  const Length offcut = OffcutOfStep(job, step);
  Json out;
  out["stock"] = step.stock;
  out["bars"] = step.bars;
  out["pieces"] = std::move(pieces);
  out["offcut"] = offcut;
  // The saw cuts and trims stay inside this figure: a bar of 6000 with four pieces of 1000 has
  // waste 2000, while its offcut may be smaller.
  out["waste"] = length - pieces_length;
  // A minimum of 0 means that no offcut is kept, however long. With a minimum of 500, an offcut of
  // exactly 500 is a remnant.
  out["remnant"] = job.min_offcut > Length(0) && offcut >= job.min_offcut;
  if (!rack.empty()) out["rack"] = rack;
  return out;
}

Json TotalsJson(const JobTotals& t) {
  Json out;
  out["cost"] = t.cost;
  out["length_used"] = t.length_used;
  out["parts_length"] = t.parts_length;
  out["scrap"] = t.scrap;
  out["remnant_length"] = t.remnant_length;
  out["saw_cuts"] = t.saw_cuts;
  return out;
}

Json CutListJson(const Job& job, const JobPlan& plan) {
  Json groups = Json::array();
  for (const CutGroup& group : CutListOf(job, plan).groups) {
    Json pieces = Json::array();
    for (const CutPiece& piece : group.pieces) {
      pieces.push_back({{"part", piece.part}, {"start", piece.start}, {"end", piece.end}});
    }
    Json out;
    out["stock"] = group.stock;
    out["bars"] = group.bars;
    out["pieces"] = std::move(pieces);
    out["offcut"] = group.offcut;
    out["remnant"] = group.remnant;
    groups.push_back(std::move(out));
  }
  return groups;
}

}  // namespace

std::string_view JobStatusName(JobStatus status) {
  switch (status) {
    case JobStatus::Proven:
      return "proven";
    case JobStatus::StockShort:
      return "stock short";
    case JobStatus::BestFound:
      break;
  }
  // BestFound breaks out of the switch to this line, so a value outside the enumeration also gets
  // a name.
  return "best found";
}

Json JobResultJson(const Job& job, const JobPlan& plan) {
  Json steps = Json::array();
  // Worked out for all steps at once and read by step index below, so entry s must belong to step
  // s.
  const std::vector<std::vector<std::string>> rack = RackIdsOfSteps(job, plan.steps);
  for (std::size_t s = 0; s < plan.steps.size(); ++s) {
    steps.push_back(StepJson(job, plan.steps[s], rack[s]));
  }
  Json remnants = Json::array();
  for (const Remnant& r : plan.remnants) {
    remnants.push_back({{"stock", r.stock}, {"length", r.length}, {"count", r.count}});
  }
  Json out;
  out["solved_for"] = JobStamp(job);
  out["status"] = JobStatusName(plan.status);
  out["steps"] = std::move(steps);
  out["bars_used"] = plan.bars_used;
  out["uncut"] = plan.uncut;
  out["remnants"] = std::move(remnants);
  out["totals"] = TotalsJson(plan.totals);
  out["lower_bound"] = JsonFigure(plan.lower_bound);
  out["stopped_by"] = StopReasonName(plan.stopped_by);
  out["cut_list"] = CutListJson(job, plan);
  return out;
}

Json OrderResultJson(const Order& order, const OrderPlan& plan) {
  // A plain job returns its single result directly, without a "materials" array around it.
  if (IsPlainJob(order)) return JobResultJson(JobOfMaterial(order, 0), plan.materials.at(0));
  Json materials = Json::array();
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    // The at() throws when the plan has fewer materials than the order, so a partial result is
    // never returned.
    materials.push_back(JobResultJson(JobOfMaterial(order, m), plan.materials.at(m)));
  }
  const std::optional<double> bound = OrderLowerBound(order, plan);
  Json out;
  out["status"] = JobStatusName(OrderStatus(plan));
  out["totals"] = TotalsJson(OrderTotals(plan));
  out["lower_bound"] = bound ? JsonFigure(*bound) : Json(nullptr);
  out["stopped_by"] = StopReasonName(OrderStoppedBy(plan));
  out["materials"] = std::move(materials);
  return out;
}

}  // namespace tresvane
