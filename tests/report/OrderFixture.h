#pragma once

// An order of two materials built on the small job (JobFixture.h): the frame is the small job's
// rows under the order's settings; the steel sets its own saw cut, trims and minimum remnant, and
// takes two of its posts' bars from the bars on hand. Its plan by hand, with the figures a buyer
// reads worked out in the comments.

#include "JobFixture.h"
#include "model/Order.h"
#include "model/OrderPlan.h"

namespace tresvane::testing {

inline Order TwoMaterialOrder() {
  const Job small = SmallJob();
  Order order;
  order.name = "Order 114";
  order.method = small.method;
  order.saw_cut = small.saw_cut;
  order.trim = small.trim;
  order.min_offcut = small.min_offcut;
  order.version = MaterialsJobVersion;
  order.materials.push_back({"Frame 70 white", {}, small.stock, small.parts});
  Material steel;
  steel.name = "Steel 30x20";
  steel.own.saw_cut = Length(3);
  steel.own.trim = Trim{};
  steel.own.min_offcut = Length(0);
  steel.stock = {{3000, Money(12.5), 2, ""}, {6000, Money(20.0), std::nullopt, "6 m steel"}};
  steel.parts = {{1400, 5, "Post"}};
  order.materials.push_back(steel);
  return order;
}

// The frame: the small job's plan, 3 bars to buy at 10 and the offcut on hand.
// The steel: 2 posts on each of the 2 bars on hand (3000 - 2800 - 2 cuts = 194 scrap), 1 post on a
// bar to buy at 20 (6000 - 1400 - 1 cut = 4597 scrap: the steel keeps no remnant).
inline OrderPlan TwoMaterialPlan(const Order& order) {
  OrderPlan plan;
  plan.materials.push_back(PlanOfSteps(JobOfMaterial(order, 0), SmallSteps()));
  plan.materials.push_back(PlanOfSteps(JobOfMaterial(order, 1), {{0, 2, {2}}, {1, 1, {1}}}));
  for (std::size_t m = 0; m < plan.materials.size(); ++m) {
    plan.materials[m].status = JobStatus::Proven;
    plan.materials[m].lower_bound = JobPlanValue(JobOfMaterial(order, m), plan.materials[m]);
  }
  return plan;
}

}  // namespace tresvane::testing
