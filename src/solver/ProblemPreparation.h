#pragma once

// Brings the problem tables into the shape a solve pass needs and clears the previous solution.
// The sorts themselves are shared with the report and live in model/RowSorts.h.

#include "model/RowSorts.h"

namespace tresvane {

// Counts standard lengths, prices and cutting lengths and decides the method from Option1 and
// Option2; switches the window to "Method - B" when Method A cannot run.
void CountEntries();

// Writes the standard rows back into txtSL/txtSP and empties the bars column of the method in use.
void ShowStandardLengths();

// Clears the totals, bar tallies, WastedBars and MaxLineColumns; WorkStandards from
// StandardLengths.
void ResetSolution();

}  // namespace tresvane
