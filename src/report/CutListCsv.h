#pragma once

// The cut list as a CSV file for a spreadsheet: a header row, then for one bar of each group one
// row per piece from the bar's start and a row for its offcut, groups in working order:
//
//   group,stock name,stock length,bars,piece,part name,length,start,end
//   G1,6 m bar,6000,11,1,Mullion W3,1089,10,1099
//   G1,6 m bar,6000,11,remnant,,579.3,5410.7,5990
//
// The offcut's piece is "remnant" when it is kept, else "scrap"; it runs from past the last saw
// cut to the end trim; a bar without an offcut has no such row. A name is the row's name, or its
// length where it has none; a name holding a comma, a quote or a line end is quoted with its
// quotes doubled. A name that a spreadsheet would run as a formula (one starting with "=", "+",
// "-", "@", a tab or a carriage return) is quoted and starts with a single quote, which keeps it
// text. Lengths and positions have a point before their decimals whatever the locale. Lines end
// with CR LF, as spreadsheets write them.
//
// The cut list of an order of materials has a leading "material" column, each material's groups
// numbered from G1 as its own cut list and labels number them; a plain job's has none.

#include <string>

#include "model/Job.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "report/CutList.h"

namespace tresvane {

std::string CutListCsv(const Job& job, const CutList& list);

// Every material's cut list in one file, material by material.
std::string OrderCutListCsv(const Order& order, const OrderPlan& plan);

}  // namespace tresvane
