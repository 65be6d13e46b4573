#pragma once

// The cut list as a CSV file for a spreadsheet: a header row, then one row per piece of one bar
// of each group, groups in working order and pieces from the bar's start:
//
//   group,stock name,stock length,bars,piece,part name,length,start,end
//   G1,6 m bar,6000,11,1,Mullion W3,1089,10,1099
//
// A name is the row's name, or its length where it has none; a name holding a comma, a quote or
// a line end is quoted with its quotes doubled. Lengths and positions have a point before their
// decimals whatever the locale. Lines end with CR LF, as spreadsheets write them.

#include <string>

#include "model/Job.h"
#include "report/CutList.h"

namespace tresvane {

std::string CutListCsv(const Job& job, const CutList& list);

}  // namespace tresvane
