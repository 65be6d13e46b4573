/*
 * Writes a shopping list as CSV: a heading, a row per line and a total row that sums the counts
 * itself but takes the cost from the list. An order of materials gets one more leading column,
 * which all three kinds of row must add alike.
 */
#include "report/ShoppingListCsv.h"

#include <algorithm>
#include <cstdint>

#include "report/CsvField.h"

namespace tresvane {

namespace {

constexpr const char* Columns = "stock,length,bars used,from bars on hand,bars to buy,price,cost";

std::string MoneyCell(const std::optional<Money>& money) {
  return money ? MoneyText(*money) : std::string();
}

std::string Counts(std::int64_t used, std::int64_t from_hand, std::int64_t to_buy) {
  return std::to_string(used) + "," + std::to_string(from_hand) + "," + std::to_string(to_buy);
}

std::string Line(const ShoppingLine& line) {
  // Without a price the line's cost is zero, which would read as free, so the cell stays empty
  // instead.
  const std::optional<Money> cost =
      line.price ? std::optional<Money>(line.cost) : std::optional<Money>();
  return CsvTextField(line.stock_label) + "," + ShortText(line.length) + "," +
         Counts(line.used, line.from_hand, line.to_buy) + "," + MoneyCell(line.price) + "," +
         MoneyCell(cost);
}

std::string Total(const ShoppingList& list) {
  std::int64_t used = 0, from_hand = 0, to_buy = 0;
  for (const ShoppingLine& line : list.lines) {
    used += line.used;
    from_hand += line.from_hand;
    to_buy += line.to_buy;
  }
  // One priced line is enough to show the total cost; lines without a price add nothing to it.
  const bool priced = std::any_of(list.lines.begin(), list.lines.end(),
                                  [](const ShoppingLine& line) { return line.price.has_value(); });
  // The leading commas skip the length, and the pair before the cost leaves the price empty,
  // keeping seven cells.
  return ",," + Counts(used, from_hand, to_buy) + ",," +
         MoneyCell(priced ? std::optional<Money>(list.total) : std::nullopt);
}

}  // namespace

std::string ShoppingListCsv(const Order& order, const ShoppingList& list) {
  // The material's column leads, as in the cut list of an order of materials.
  const bool materials = !IsPlainJob(order);
  const std::string lead = materials ? "material," : "";
  std::string text = lead + Columns + "\r\n";
  for (const ShoppingLine& line : list.lines) {
    if (materials) text += CsvTextField(line.material_name) + ",";
    text += Line(line) + "\r\n";
  }
  return text + "total" + (materials ? "," : "") + Total(list) + "\r\n";
}

}  // namespace tresvane
