/*
 * Measures the steps of a job, adds them up into a plan and checks them. BarOf works out one bar
 * of a step, and the offcut, the fit test, the totals and the check read that same measure, so
 * they agree on what a bar holds. PlanOfSteps adds up without judging and throws on a stock row
 * out of range, where StepFits and CheckJobSteps test the index first.
 */
#include "model/JobPlan.h"

#include <algorithm>
#include <cmath>

namespace tresvane {

namespace {

// One bar of a step: its pieces, their length and the room left past the trims, the pieces and
// the cuts between them (negative when they overfill). One pass over the step's counts: a plan of
// thousands of part rows holds mostly none of each in a step.
struct BarOfStep {
  std::int64_t pieces = 0;
  Length length, room;
  // Kept apart from the sum, which can hide it: counts 3 and -1 still give 2 pieces.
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
    bar.length += c * job.parts[i].length;
  }
  bar.room = row.length - job.trim.start - job.trim.end - bar.length;
  // n pieces have n - 1 cuts between them; without the test a bar of no pieces would gain a cut's
  // length.
  if (bar.pieces > 1) bar.room -= (bar.pieces - 1) * job.saw_cut;
  return bar;
}

// Parting the offcut from the last piece costs one more cut. With 272 of room and a saw cut of 4
// it is 268; with 2 of room the saw takes the rest and it is 0.
Length OffcutOf(const Job& job, const BarOfStep& bar) {
  return std::max(Length(0), bar.room - job.saw_cut);
}

}  // namespace

// Cost under Method A and length used under Method B, both as integers, so two plans compare
// without rounding.
std::int64_t JobPlanHundredths(const Job& job, const JobPlan& plan) {
  return job.method == Method::A ? plan.totals.cost.hundredths()
                                 : plan.totals.length_used.hundredths();
}

double JobPlanValue(const Job& job, const JobPlan& plan) {
  return InUnits(JobPlanHundredths(job, plan));
}

Length OffcutOfStep(const Job& job, const JobStep& step) { return OffcutOf(job, BarOf(job, step)); }

bool StepFits(const Job& job, const JobStep& step) {
  return step.stock >= 0 && static_cast<std::size_t>(step.stock) < job.stock.size() &&
         step.pieces.size() == job.parts.size() && BarOf(job, step).room >= Length(0);
}

JobPlan PlanOfSteps(const Job& job, std::vector<JobStep> steps) {
  JobPlan plan;
  plan.bars_used.assign(job.stock.size(), 0);
  plan.uncut.assign(job.parts.size(), 0);
  for (std::size_t i = 0; i < job.parts.size(); ++i) plan.uncut[i] = job.parts[i].quantity;
  const Length trims = job.trim.start + job.trim.end;
  JobTotals& totals = plan.totals;
  for (const JobStep& step : steps) {
    // at() throws on a bad index, a negative one too since the cast makes it huge, before the
    // unchecked access to bars_used below.
    const StockRow& row = job.stock.at(static_cast<std::size_t>(step.stock));
    plan.bars_used[static_cast<std::size_t>(step.stock)] += step.bars;
    for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
      if (step.pieces[i] != 0) plan.uncut[i] -= step.pieces[i] * step.bars;
    }
    const BarOfStep bar = BarOf(job, step);
    const Length offcut = OffcutOf(job, bar);
    // A minimum of 0 keeps no remnants, so every offcut is then scrap; an offcut of exactly the
    // minimum is kept.
    const bool remnant = job.min_offcut > Length(0) && offcut >= job.min_offcut;
    if (remnant) plan.remnants.push_back({step.stock, offcut, step.bars});
    totals.cost += row.price.value_or(Money(0)) * step.bars;
    totals.length_used += row.length * step.bars;
    totals.parts_length += bar.length * step.bars;
    (remnant ? totals.remnant_length : totals.scrap) += offcut * step.bars;
    totals.scrap += trims * step.bars;
    // Taken as what remains of the bar, so parts, remnants, scrap and saw cuts add up to the
    // length used. A bar of 6000 with trims of 20, pieces of 5970 and no offcut counts 10 here,
    // including an end too short for a full cut.
    totals.saw_cuts += (row.length - bar.length - trims - offcut) * step.bars;
  }
  // A part cut more often than asked shows 0 left, not a negative count.
  for (std::int64_t& left : plan.uncut) left = std::max<std::int64_t>(0, left);
  // Stable, so remnants of equal length stay in the order of their steps.
  std::stable_sort(plan.remnants.begin(), plan.remnants.end(),
                   [](const Remnant& a, const Remnant& b) { return a.length > b.length; });
  plan.steps = std::move(steps);
  return plan;
}

std::string CheckJobSteps(const Job& job, const std::vector<JobStep>& steps, bool short_allowed) {
  std::vector<std::int64_t> bars(job.stock.size(), 0), cut(job.parts.size(), 0);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const JobStep& step = steps[s];
    const std::string name = "step " + std::to_string(s + 1);
    // Must come before BarOf, which throws on a bad stock index, and before the loop below, which
    // reads one count for each part row.
    if (step.stock < 0 || static_cast<std::size_t>(step.stock) >= job.stock.size() ||
        step.pieces.size() != job.parts.size()) {
      return name + " does not fit its bar";
    }
    const BarOfStep bar = BarOf(job, step);
    if (bar.room < Length(0)) return name + " does not fit its bar";
    if (step.bars <= 0 || bar.pieces <= 0) return name + " cuts nothing";
    if (bar.negative) return name + " has a negative count";
    bars[static_cast<std::size_t>(step.stock)] += step.bars;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (step.pieces[i] != 0) cut[i] += step.pieces[i] * step.bars;
    }
  }
  // Compared after all steps are summed: two steps of 3 bars each break a row with 5 on hand,
  // though either alone would pass. A row without a number on hand has no limit.
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const auto& on_hand = job.stock[k].on_hand;
    if (on_hand && bars[k] > *on_hand) {
      return "stock row " + std::to_string(k + 1) + " used beyond its bars on hand";
    }
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] > job.parts[i].quantity)
      return "part row " + std::to_string(i + 1) + " cut too often";
    // Only cutting too few can be allowed; too many is refused above in either case.
    if (!short_allowed && cut[i] < job.parts[i].quantity) {
      return "part row " + std::to_string(i + 1) + " cut too seldom";
    }
  }
  return "";
}

}  // namespace tresvane
