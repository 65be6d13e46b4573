#include "model/JobPlan.h"

#include <algorithm>
#include <cmath>

namespace tresvane {

namespace {

// One bar of a step: its pieces, their length and the room left past the trims, the pieces and
// the cuts between them (negative when they overfill), in hundredths. One pass over the step's
// counts: a plan of thousands of part rows holds mostly none of each in a step.
struct BarOfStep {
  std::int64_t pieces = 0, length = 0, room = 0;
  bool negative = false;  // a count below 0
};

BarOfStep BarOf(const Job& job, const JobStep& step) {
  const StockRow& row = job.stock.at(static_cast<std::size_t>(step.stock));
  BarOfStep bar;
  for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
    const std::int32_t c = step.pieces[i];
    if (c == 0) continue;
    bar.negative = bar.negative || c < 0;
    bar.pieces += c;
    bar.length += c * JobHundredths(job.parts[i].length);
  }
  bar.room = JobHundredths(row.length) - JobHundredths(job.trim.start) -
             JobHundredths(job.trim.end) - bar.length;
  if (bar.pieces > 1) bar.room -= (bar.pieces - 1) * JobHundredths(job.saw_cut);
  return bar;
}

std::int64_t OffcutOf(const Job& job, const BarOfStep& bar) {
  return std::max<std::int64_t>(0, bar.room - JobHundredths(job.saw_cut));
}

double InUnits(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

}  // namespace

double JobPlanValue(const Job& job, const JobPlan& plan) {
  return job.method == Method::A ? plan.totals.cost : plan.totals.length_used;
}

std::int64_t JobHundredths(double length) { return std::llround(length * 100.0); }

std::int64_t OffcutOfStep(const Job& job, const JobStep& step) {
  return OffcutOf(job, BarOf(job, step));
}

bool StepFits(const Job& job, const JobStep& step) {
  return step.stock >= 0 && static_cast<std::size_t>(step.stock) < job.stock.size() &&
         step.pieces.size() == job.parts.size() && BarOf(job, step).room >= 0;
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
    for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
      if (step.pieces[i] != 0) plan.uncut[i] -= step.pieces[i] * step.bars;
    }
    const BarOfStep bar = BarOf(job, step);
    const std::int64_t length = JobHundredths(row.length);
    const std::int64_t offcut = OffcutOf(job, bar);
    const bool remnant = min_offcut > 0 && offcut >= min_offcut;
    if (remnant) plan.remnants.push_back({step.stock, InUnits(offcut), step.bars});
    cost += JobHundredths(row.price.value_or(0)) * step.bars;
    used += length * step.bars;
    parts += bar.length * step.bars;
    (remnant ? kept : scrap) += offcut * step.bars;
    scrap += trims * step.bars;
    saw += (length - bar.length - trims - offcut) * step.bars;
  }
  for (std::int64_t& left : plan.uncut) left = std::max<std::int64_t>(0, left);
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
    if (step.stock < 0 || static_cast<std::size_t>(step.stock) >= job.stock.size() ||
        step.pieces.size() != job.parts.size()) {
      return name + " does not fit its bar";
    }
    const BarOfStep bar = BarOf(job, step);
    if (bar.room < 0) return name + " does not fit its bar";
    if (step.bars <= 0 || bar.pieces <= 0) return name + " cuts nothing";
    if (bar.negative) return name + " has a negative count";
    bars[static_cast<std::size_t>(step.stock)] += step.bars;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (step.pieces[i] != 0) cut[i] += step.pieces[i] * step.bars;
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
