#include "model/JobPlan.h"

#include <algorithm>
#include <cmath>

namespace tresvane {

namespace {

std::int64_t PiecesOf(const JobStep& step) {
  std::int64_t n = 0;
  for (const std::int32_t c : step.pieces) n += c;
  return n;
}

// Room left past the trims, the pieces and the cuts between them; negative when they overfill.
std::int64_t RoomLeft(const Job& job, const JobStep& step) {
  const StockRow& row = job.stock.at(static_cast<std::size_t>(step.stock));
  std::int64_t left =
      JobHundredths(row.length) - JobHundredths(job.trim.start) - JobHundredths(job.trim.end);
  for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
    if (step.pieces[i] != 0) left -= step.pieces[i] * JobHundredths(job.parts[i].length);
  }
  const std::int64_t n = PiecesOf(step);
  if (n > 1) left -= (n - 1) * JobHundredths(job.saw_cut);
  return left;
}

double InUnits(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

}  // namespace

double JobPlanValue(const Job& job, const JobPlan& plan) {
  return job.method == Method::A ? plan.totals.cost : plan.totals.length_used;
}

std::int64_t JobHundredths(double length) { return std::llround(length * 100.0); }

std::int64_t OffcutOfStep(const Job& job, const JobStep& step) {
  return std::max<std::int64_t>(0, RoomLeft(job, step) - JobHundredths(job.saw_cut));
}

bool StepFits(const Job& job, const JobStep& step) {
  return step.stock >= 0 && static_cast<std::size_t>(step.stock) < job.stock.size() &&
         step.pieces.size() == job.parts.size() && RoomLeft(job, step) >= 0;
}

JobPlan PlanOfSteps(const Job& job, std::vector<JobStep> steps) {
  JobPlan plan;
  plan.bars_used.assign(job.stock.size(), 0);
  plan.uncut.assign(job.parts.size(), 0);
  for (std::size_t i = 0; i < job.parts.size(); ++i) plan.uncut[i] = job.parts[i].quantity;
  const std::int64_t min_offcut = JobHundredths(job.min_offcut);
  const std::int64_t trims = JobHundredths(job.trim.start) + JobHundredths(job.trim.end);
  std::int64_t cost = 0, used = 0, parts = 0, scrap = 0, kept = 0, saw = 0;
  for (const JobStep& step : steps) {
    const StockRow& row = job.stock.at(static_cast<std::size_t>(step.stock));
    plan.bars_used[static_cast<std::size_t>(step.stock)] += step.bars;
    std::int64_t pieces = 0;
    for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
      if (step.pieces[i] == 0) continue;  // a plan of many rows has mostly none of each
      plan.uncut[i] -= step.pieces[i] * step.bars;
      pieces += step.pieces[i] * JobHundredths(job.parts[i].length);
    }
    const std::int64_t length = JobHundredths(row.length);
    const std::int64_t offcut = OffcutOfStep(job, step);
    const bool remnant = min_offcut > 0 && offcut >= min_offcut;
    if (remnant) plan.remnants.push_back({step.stock, InUnits(offcut), step.bars});
    cost += JobHundredths(row.price.value_or(0)) * step.bars;
    used += length * step.bars;
    parts += pieces * step.bars;
    (remnant ? kept : scrap) += offcut * step.bars;
    scrap += trims * step.bars;
    saw += (length - pieces - trims - offcut) * step.bars;
  }
  for (std::int32_t& left : plan.uncut) left = std::max<std::int32_t>(0, left);
  std::stable_sort(plan.remnants.begin(), plan.remnants.end(),
                   [](const Remnant& a, const Remnant& b) { return a.length > b.length; });
  plan.totals = {InUnits(cost),  InUnits(used), InUnits(parts),
                 InUnits(scrap), InUnits(kept), InUnits(saw)};
  plan.steps = std::move(steps);
  return plan;
}

std::string CheckJobSteps(const Job& job, const std::vector<JobStep>& steps, bool short_allowed) {
  std::vector<std::int64_t> bars(job.stock.size(), 0), cut(job.parts.size(), 0);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const JobStep& step = steps[s];
    const std::string name = "step " + std::to_string(s + 1);
    if (!StepFits(job, step)) return name + " does not fit its bar";
    if (step.bars <= 0 || PiecesOf(step) <= 0) return name + " cuts nothing";
    bars[static_cast<std::size_t>(step.stock)] += step.bars;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (step.pieces[i] < 0) return name + " has a negative count";
      cut[i] += static_cast<std::int64_t>(step.pieces[i]) * step.bars;
    }
  }
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const auto& on_hand = job.stock[k].on_hand;
    if (on_hand && bars[k] > *on_hand) {
      return "stock row " + std::to_string(k + 1) + " used beyond its bars on hand";
    }
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] > job.parts[i].quantity)
      return "part row " + std::to_string(i + 1) + " cut too often";
    if (!short_allowed && cut[i] < job.parts[i].quantity) {
      return "part row " + std::to_string(i + 1) + " cut too seldom";
    }
  }
  return "";
}

}  // namespace tresvane
