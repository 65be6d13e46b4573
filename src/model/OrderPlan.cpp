/*
 * Folds the plans of an order's materials into one status, one set of totals, one bound and one
 * stop reason. Each function reads the plan afresh and keeps nothing, so they can be called in any
 * order. A plan without materials comes out as proven, in its status and its stop reason alike.
 */
#include "model/OrderPlan.h"

#include <algorithm>
#include <cmath>

namespace tresvane {

JobStatus OrderStatus(const OrderPlan& plan) {
  const auto is = [](JobStatus status) {
    return [status](const JobPlan& p) { return p.status == status; };
  };
  if (std::any_of(plan.materials.begin(), plan.materials.end(), is(JobStatus::StockShort))) {
    return JobStatus::StockShort;
  }
  if (std::all_of(plan.materials.begin(), plan.materials.end(), is(JobStatus::Proven))) {
    return JobStatus::Proven;
  }
  return JobStatus::BestFound;
}

JobTotals OrderTotals(const OrderPlan& plan) {
  JobTotals sum;
  for (const JobPlan& p : plan.materials) {
    sum.cost += p.totals.cost;
    sum.length_used += p.totals.length_used;
    sum.parts_length += p.totals.parts_length;
    sum.scrap += p.totals.scrap;
    sum.remnant_length += p.totals.remnant_length;
    sum.saw_cuts += p.totals.saw_cuts;
  }
  return sum;
}

std::optional<double> OrderLowerBound(const Order& order, const OrderPlan& plan) {
  if (!OneMethod(order)) return std::nullopt;
  // Each bound has two decimals; adding them in hundredths keeps the sum so.
  long long hundredths = 0;
  // llround drops the binary error of each bound: 0.10 and 0.20 become 10 + 20 = 30 and return
  // 0.3, where adding the doubles gives 0.30000000000000004.
  for (const JobPlan& p : plan.materials) hundredths += std::llround(p.lower_bound * 100.0);
  return static_cast<double>(hundredths) / 100.0;
}

StopReason OrderStoppedBy(const OrderPlan& plan) {
  for (const JobPlan& p : plan.materials) {
    if (p.stopped_by != StopReason::Proven) return p.stopped_by;
  }
  return StopReason::Proven;
}

}  // namespace tresvane
