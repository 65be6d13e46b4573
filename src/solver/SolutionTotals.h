#pragma once

// The totals of a solve, step by step: TotalsA or TotalsB, whichever method is in use.

namespace tresvane {

// Adds one step to the totals of the method in use: n bars of length ls at price ps, each
// leaving the offcut w, all taken as the decimals they stand for. The figures are those of the
// plan's own totals (AddStepToPlanTotals), so a kept plan's footer is the Find's.
void AddStepToTotals(double n, double w, double ls, double ps);

}  // namespace tresvane
