/*
 * Walks the materials of the order and of its plan side by side and turns each stock row the plan
 * uses into a line that splits its bars between hand and purchase, adding each line's cost to the
 * total.
 */
#include "report/ShoppingList.h"

#include <algorithm>

#include "report/CutList.h"

namespace tresvane {

namespace {

ShoppingLine LineOf(const Order& order, const Job& job, std::size_t material, int stock,
                    std::int64_t used) {
  const StockRow& row = job.stock[static_cast<std::size_t>(stock)];
  ShoppingLine line;
  line.material = material;
  line.stock = stock;
  line.material_name = order.materials[material].name;
  line.stock_label = StockLabel(job, stock);
  line.length = row.length;
  line.used = used;
  // Bars beyond those on hand are bought: 10 used with 4 on hand gives 4 from hand and 6 to buy.
  line.from_hand = row.on_hand ? std::min<std::int64_t>(used, *row.on_hand) : 0;
  line.to_buy = used - line.from_hand;
  line.price = row.price;
  // A row without a price costs zero and so adds nothing to the total.
  line.cost = row.price.value_or(Money{}) * line.to_buy;
  return line;
}

}  // namespace

ShoppingList ShoppingListOf(const Order& order, const OrderPlan& plan) {
  ShoppingList list;
  for (std::size_t m = 0; m < order.materials.size() && m < plan.materials.size(); ++m) {
    const Job job = JobOfMaterial(order, m);
    const std::vector<std::int64_t>& used = plan.materials[m].bars_used;
    for (std::size_t s = 0; s < used.size() && s < job.stock.size(); ++s) {
      if (used[s] == 0) continue;
      list.lines.push_back(LineOf(order, job, m, static_cast<int>(s), used[s]));
      list.total += list.lines.back().cost;
    }
  }
  return list;
}

}  // namespace tresvane
