#pragma once

// Parts of the report layout that its writer (ReportLayout.h) and the assembly share.

#include <string>
#include <string_view>

namespace tresvane {

// Method A, or Method B with a price for every standard length: the money columns are printed.
bool PricedReport();

// The piece columns the layout is made for: CuttingCount. Without a cutting row there are none,
// and the blank runs that would come out negative are left out.
int PieceColumns();

// The line closing the group of standard row k: its price (when priced) and its bars to buy.
std::string GroupLine(int k);

// So many blanks; none for a count below 1.
std::string Blanks(int count);

// The text right-aligned in a field of the given width, padded as RightAlign pads it. A text
// wider than its field is printed whole instead of losing its first digits; only the sign
// position of a non-negative number gives way.
std::string Fit(std::string_view text, int width);

}  // namespace tresvane
