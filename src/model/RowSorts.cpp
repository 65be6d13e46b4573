#include "model/RowSorts.h"

#include <utility>

#include "model/State.h"

namespace tresvane {

// Both sorts are exchange sorts with a strict test, so rows of equal length never change places
// and empty rows (length 0) sink to the end.

void SortStandardLengths() {
  auto& rows = State.StandardLengths;
  for (int pass = MaxStandardLengths - 1; pass >= 1; --pass) {
    for (int j = 1; j <= pass; ++j) {
      if (rows(j).Length < rows(j + 1).Length) {
        // BarsA and BarsB are tallies of slots, not of lengths: they stay put.
        std::swap(rows(j).Length, rows(j + 1).Length);
        std::swap(rows(j).Price, rows(j + 1).Price);
        std::swap(rows(j).BarsToBuy, rows(j + 1).BarsToBuy);
      }
    }
  }
}

void SortCuttingLengths() {
  auto& rows = State.CuttingLengths;
  for (int pass = MaxCuttingLengths - 1; pass >= 1; --pass) {
    for (int j = 1; j <= pass; ++j) {
      if (rows(j).Length < rows(j + 1).Length) {
        std::swap(rows(j).Length, rows(j + 1).Length);
        std::swap(rows(j).Quantity, rows(j + 1).Quantity);
      }
    }
  }
  // Every order that the Advanced search tries starts again from these copies.
  for (auto& row : rows) {
    row.SortedLength = row.Length;
    row.SortedQuantity = row.Quantity;
  }
}

}  // namespace tresvane
