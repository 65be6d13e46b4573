#include "report/JobResultJson.h"

#include <cstdint>

#include "model/Conversions.h"
#include "model/JobStamp.h"
#include "report/CutList.h"
#include "report/JsonFigures.h"

namespace tresvane {

namespace {

using Json = nlohmann::ordered_json;

Json Number(double x) { return JsonFigure(x); }

double Units(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

Json StepJson(const Job& job, const JobStep& step) {
  Json pieces = Json::array();
  std::int64_t pieces_length = 0;
  for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
    if (step.pieces[i] <= 0) continue;
    pieces.push_back({{"part", i}, {"count", step.pieces[i]}});
    pieces_length += step.pieces[i] * JobHundredths(job.parts[i].length);
  }
  const std::int64_t length =
      JobHundredths(job.stock.at(static_cast<std::size_t>(step.stock)).length);
  const std::int64_t offcut = OffcutOfStep(job, step);
  const std::int64_t min_offcut = JobHundredths(job.min_offcut);
  Json out;
  out["stock"] = step.stock;
  out["bars"] = step.bars;
  out["pieces"] = std::move(pieces);
  out["offcut"] = Number(Units(offcut));
  out["waste"] = Number(Units(length - pieces_length));
  out["remnant"] = min_offcut > 0 && offcut >= min_offcut;
  return out;
}

Json TotalsJson(const JobTotals& t) {
  Json out;
  out["cost"] = Number(t.cost);
  out["length_used"] = Number(t.length_used);
  out["parts_length"] = Number(t.parts_length);
  out["scrap"] = Number(t.scrap);
  out["remnant_length"] = Number(t.remnant_length);
  out["saw_cuts"] = Number(t.saw_cuts);
  return out;
}

Json CutListJson(const Job& job, const JobPlan& plan) {
  Json groups = Json::array();
  for (const CutGroup& group : CutListOf(job, plan).groups) {
    Json pieces = Json::array();
    for (const CutPiece& piece : group.pieces) {
      pieces.push_back({{"part", piece.part},
                        {"start", Number(Units(piece.start))},
                        {"end", Number(Units(piece.end))}});
    }
    Json out;
    out["stock"] = group.stock;
    out["bars"] = group.bars;
    out["pieces"] = std::move(pieces);
    out["offcut"] = Number(Units(group.offcut));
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
  return "best found";
}

Json JobResultJson(const Job& job, const JobPlan& plan) {
  Json steps = Json::array();
  for (const JobStep& step : plan.steps) steps.push_back(StepJson(job, step));
  Json remnants = Json::array();
  for (const Remnant& r : plan.remnants) {
    remnants.push_back({{"stock", r.stock}, {"length", Number(r.length)}, {"count", r.count}});
  }
  Json out;
  out["solved_for"] = JobStamp(job);
  out["status"] = JobStatusName(plan.status);
  out["steps"] = std::move(steps);
  out["bars_used"] = plan.bars_used;
  out["uncut"] = plan.uncut;
  out["remnants"] = std::move(remnants);
  out["totals"] = TotalsJson(plan.totals);
  out["lower_bound"] = Number(plan.lower_bound);
  out["stopped_by"] = StopReasonName(plan.stopped_by);
  out["cut_list"] = CutListJson(job, plan);
  return out;
}

}  // namespace tresvane
