#pragma once

// A small job with a bar to buy and an offcut on hand, trims, a saw cut and remnants, and a plan
// of it by hand whose figures are worked out in the comments.

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane::testing {

inline Job SmallJob() {
  Job job;
  job.name = "Rack test";
  job.method = Method::A;
  job.saw_cut = 2;
  job.trim = {5, 5};
  job.min_offcut = 100;
  job.stock = {{1000, Money(10.0), std::nullopt, "Bar"}, {600, Money(0.0), 1, "Offcut"}};
  job.parts = {{300, 4, "Rail"}, {250, 2, ""}, {100, 1, "Peg"}};
  return job;
}

// 3 rails on a bar: 990 - 900 - 2 cuts = 86 left, less the parting cut: an offcut of 84, scrap.
// 1 piece of 250 on each of 2 bars: 990 - 250 - 2 = 738, a remnant on each.
// A rail and the peg on the offcut: 590 - 400 - 2 - 2 = 186, a remnant.
inline std::vector<JobStep> SmallSteps() {
  return {{0, 1, {3, 0, 0}}, {0, 2, {0, 1, 0}}, {1, 1, {1, 0, 1}}};
}

}  // namespace tresvane::testing
