#pragma once

// What to buy for an order, by material and stock row: the bars each row's plan uses, those taken
// from the bars on hand, those to buy and what they cost, and the total to spend.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Order.h"
#include "model/OrderPlan.h"
#include "model/Units.h"

namespace tresvane {

struct ShoppingLine {
  std::size_t material = 0;    // index into Order::materials
  int stock = 0;               // row of the material's stock
  std::string material_name;   // the material's name; empty for a plain job's
  std::string stock_label;     // the row's name, or its length where it has none
  Length length;               // of one bar
  std::int64_t used = 0;       // bars the plan cuts
  std::int64_t from_hand = 0;  // of those, taken from the bars on hand
  std::int64_t to_buy = 0;     // the rest
  std::optional<Money> price;  // of one bar, where the row has one
  Money cost;                  // of the bars to buy (0 where the row has no price)
  friend bool operator==(const ShoppingLine&, const ShoppingLine&) = default;
};

struct ShoppingList {
  std::vector<ShoppingLine> lines;  // every row the plan cuts bars of, by material, then by row
  Money total;                      // of the bars to buy
  friend bool operator==(const ShoppingList&, const ShoppingList&) = default;
};

// A row with bars on hand gives its bars from the hand (the plan never uses more of it than
// there are); a row without buys every bar it uses.
ShoppingList ShoppingListOf(const Order& order, const OrderPlan& plan);

}  // namespace tresvane
