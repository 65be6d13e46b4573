#pragma once

// The totals of a solve, step by step: TotalsA or TotalsB, whichever method is in use.

namespace tresvane {

// Adds one step to the totals of the method in use: n bars of length ls at price ps, each
// leaving the offcut w, all taken as the decimals they stand for. Every figure is rounded to two
// decimals as it is updated; each method updates them in its own order.
void AddStepToTotals(double n, double w, double ls, double ps);

}  // namespace tresvane
