#pragma once

// A window order of three materials, each cut from its own stock: bars on hand that cover a
// material, bars on hand that fall short, and a material with its own saw cut, small enough that
// every figure of its plans and shopping list can be counted by hand.

#include <string>

#include "model/Order.h"
#include "model/OrderPlan.h"
#include "optimum/FirstPlan.h"

namespace tresvane::testing {

inline Order WindowOrder() {
  Order order;
  order.name = "Order 114";
  order.version = MaterialsJobVersion;
  // Two pieces of 3000 a bar of 6500: three bars for the five pieces, none on hand.
  order.materials.push_back({"Frame 70 white",
                             {},
                             {{6500, Money(40), std::nullopt, "Frame 6.5 m"}},
                             {{3000, 5, "Jamb"}}});
  // Two pieces of 2900 a bar of 6000: two bars, both from the two on hand.
  order.materials.push_back(
      {"Steel reinforcement 30x20", {}, {{6000, Money(12.5), 2, ""}}, {{2900, 4, "Stiffener"}}});
  // Its own saw cut of 5: a bar of 6000 takes four pieces of 1200, one of 4800 three (four need
  // 4815). The one bar of 6000 there is cuts four; two bars of 4800 to buy cut the other four.
  MaterialSettings own;
  own.saw_cut = Length(5);
  order.materials.push_back(
      {"Glazing bead",
       own,
       {{6000, Money(9.2), 1, "Bead 6 m"}, {4800, Money(8), std::nullopt, ""}},
       {{1200, 8, "Bead"}}});
  return order;
}

inline OrderPlan PlanOf(const Order& order) {
  OrderPlan plan;
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    plan.materials.push_back(FirstPlan(JobOfMaterial(order, m)));
  }
  return plan;
}

}  // namespace tresvane::testing
