#pragma once

// A complete plan of any job at once, before any search: bars chosen one pattern at a time by
// their value per length of pieces, each pattern filled longest pieces first, then moved onto
// cheaper bars where it fits and two near-empty bars joined into one. Numbers in, numbers out.

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// A valid plan of the job: never more bars of a row than on hand, every bar within its length past
// the trims and saw cuts, bars cut alike in one step. When the stock cannot cut every piece, it
// cuts as much length of pieces as it finds room for, then spends the least, and says StockShort
// with the pieces left uncut; a part longer than every usable bar is left uncut the same way.
// The bound is the larger of two: the stock cheapest per length filled with the pieces and their
// saw cuts as far as the bars on hand go, rounded up to a value whole bars can add up to; and one
// bar each for the pieces too long to share one. The plan is Proven (stopped by Proven) when it
// meets the bound, else BestFound (stopped by its work limit). Under StockShort the bound is that
// of the pieces the plan cuts. Its work is bounded, so the same job gives the same plan. Rows that
// repeat are planned once (optimum/EqualRows.h) and the plan listed by the job's own rows.
JobPlan FirstPlan(const Job& job);

}  // namespace tresvane
