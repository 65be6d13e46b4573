#pragma once

// The shopping list of an order as a CSV file for a spreadsheet and a buyer: a header row, one
// row per stock row the plan cuts bars of (ShoppingList.h), then the total:
//
//   material,stock,length,bars used,from bars on hand,bars to buy,price,cost
//   Frame 70 white,6 m bar,6000,9,0,9,30.89,278.01
//   Frame 70 white,Offcuts on the rack,3200,6,6,0,0.00,0.00
//   Steel 30x20,3000,3000,4,0,4,,
//   total,,,19,6,13,,278.01
//
// A plain job's list has no material column. A stock row is named by its name, or its length
// where it has none; names are cells as the cut list writes them (CsvField.h). Price and cost
// have two decimals and are empty for a row without a price; the total is empty when no row has
// one. Lengths have a point before their decimals whatever the locale. Lines end with CR LF.

#include <string>

#include "model/Order.h"
#include "report/ShoppingList.h"

namespace tresvane {

std::string ShoppingListCsv(const Order& order, const ShoppingList& list);

}  // namespace tresvane
