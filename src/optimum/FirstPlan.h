#pragma once

// A complete plan of any job at once, before any search: bars chosen one pattern at a time by
// their value per length of pieces, each pattern filled longest pieces first, then moved onto
// cheaper bars where it fits. Numbers in, numbers out.

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// A valid plan of the job: never more bars of a row than on hand, every bar within its length past
// the trims and saw cuts. When the stock cannot cut every piece, it cuts as much length of pieces
// as it finds room for, then spends the least, and says StockShort with the pieces left uncut; a
// part longer than every usable bar is left uncut the same way. The bound is the value of the
// cheapest stock per length of pieces and saw cuts (rounded up to a value bars can add up to); the
// plan is Proven when it meets it. Under StockShort the bound is that of the pieces the plan cuts.
JobPlan FirstPlan(const Job& job);

}  // namespace tresvane
