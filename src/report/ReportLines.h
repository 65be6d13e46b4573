#pragma once

// Parts of the report layout that the assembly needs as well.

#include <string>

namespace tresvane {

// Method A, or Method B with a price for every standard length: the money columns are printed.
bool PricedReport();

// The piece columns the layout is made for: CuttingCount. Without a cutting row there are none,
// and the blank runs that would come out negative are left out.
int PieceColumns();

// The line closing the group of standard row k: its price (when priced) and its bars to buy.
std::string GroupLine(int k);

}  // namespace tresvane
