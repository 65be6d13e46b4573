#pragma once

// The plan of an order: one plan per material, each of the job JobOfMaterial makes of it
// (model/Order.h), and what they come to together.

#include <optional>
#include <vector>

#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/StopReason.h"

namespace tresvane {

struct OrderPlan {
  std::vector<JobPlan> materials;  // in the order's materials' order
  friend bool operator==(const OrderPlan&, const OrderPlan&) = default;
};

// Stock short when any material is, proven when every one is, else best found.
JobStatus OrderStatus(const OrderPlan& plan);

// The materials' totals added up: cost, lengths used, cut, scrapped, kept and sawn.
JobTotals OrderTotals(const OrderPlan& plan);

// The materials' bounds added up (money under Method A, length under B), or none when the
// materials are solved by different methods and so have no sum in one unit.
std::optional<double> OrderLowerBound(const Order& order, const OrderPlan& plan);

// Why the order's search ended: proven when every material is, else the reason of the first
// material that is not.
StopReason OrderStoppedBy(const OrderPlan& plan);

}  // namespace tresvane
