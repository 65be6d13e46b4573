#pragma once

// The best plan of a job of any size: any number of stock and part rows, trims, the saw cut and
// bars on hand. Takes values and returns values; touches no global.

#include "model/Job.h"
#include "model/JobPlan.h"
#include "optimum/Optimum.h"

namespace tresvane {

// Under Method A the least total price of the bars used, under Method B the least total length
// used, never more bars of a row than it has on hand. Never worse than `start` when that is a
// valid complete plan of the job. When the bars on hand cannot cut every piece and no row is
// unlimited, the plan cuts the most length of pieces it can, at the least value for that length,
// with status StockShort and the pieces left uncut. Among plans of equal value it prefers fewer
// patterns, then longer remnants. Proven when the value meets the bound; otherwise the best
// found with the bound and why the search stopped.
JobPlan OptimiseJob(const Job& job, const JobPlan& start, const SearchBudget& budget);

}  // namespace tresvane
