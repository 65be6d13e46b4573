#pragma once

// The stable descending sorts of the problem's rows, shared by the preparation of a solve, the
// result display and the report's grouping.

namespace tresvane {

// Standard rows by descending Length, Price and BarsToBuy moving with them; equal lengths keep
// their order, empty rows end last. BarsA and BarsB stay where they are.
void SortStandardLengths();

// Cutting rows by descending Length, Quantity moving with it; then SortedLength and
// SortedQuantity of every row take copies of the sorted rows.
void SortCuttingLengths();

}  // namespace tresvane
