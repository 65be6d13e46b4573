#pragma once

// Parts of the report layout that the assembly needs as well.

#include <string>

namespace tresvane {

// Method A, or Method B with a price for every standard length: the money columns are printed.
bool PricedReport();

// The piece columns the layout is made for: CuttingCount, but at least one, so that a problem
// without a cutting row still gets a table whose columns line up.
int PieceColumns();

// The line closing the group of standard row k: its price (when priced) and its bars to buy.
std::string GroupLine(int k);

}  // namespace tresvane
