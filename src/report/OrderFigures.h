#pragma once

// The figures of an order's plan as the command-line solver prints them, one line each. A plain
// job's are its JobFigureLines. An order of materials' start with the order's name, then a
// section per material, led by "Material 1 of 3: Frame 70 white" and holding that material's
// figures (JobFigureLines without the job's name), then the order's totals: its status (proven
// only when every material is, stock short when any is, the summed bound only when every
// material is solved by one method), the bars to use, those on hand and those to buy, and the
// summed cost, lengths, scrap, remnants and saw cuts.

#include <string>
#include <vector>

#include "model/Order.h"
#include "model/OrderPlan.h"

namespace tresvane {

std::vector<std::string> OrderFigureLines(const Order& order, const OrderPlan& plan);

}  // namespace tresvane
