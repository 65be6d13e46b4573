#pragma once

// The best plan of a job of any size: any number of stock and part rows, trims, the saw cut and
// bars on hand. Takes values and returns values; touches no global.

#include <chrono>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "optimum/SearchBudget.h"

namespace tresvane {

// Under Method A the least total price of the bars used, under Method B the least total length
// used, never more bars of a row than it has on hand. Never worse than `start` when that is a
// valid plan of the job, complete or not. When some part fits no row without a limit, the bars on
// hand may not cut every piece: then the plan cuts the most length of pieces it can, at the least
// value for that length, with status StockShort and the pieces left uncut. Plans compare by the
// length of pieces they cut, then their value, then fewer patterns, then longer remnants. Proven
// when the value meets the bound (a plan that leaves pieces uncut: when no plan cuts more and none
// of that length is worth less); otherwise the best found with the bound and why the search
// stopped. A plan that leaves pieces uncut always has status StockShort.
JobPlan OptimiseJob(const Job& job, const JobPlan& start, const SearchBudget& budget);

// The budget of a job's search under a time limit: the work limits of the default budget, which an
// ordinary machine spends in about two seconds, in proportion to the limit, so that a longer limit
// buys a deeper search and the same job and limit still give the same plan. The limit itself is
// the safety clock.
SearchBudget JobBudget(std::chrono::milliseconds time_limit);

// OptimiseJob from the job's FirstPlan `first`, keeping the stronger of the two bounds (the first
// plan's counts pieces too long to share a bar, the search's may end before its relaxation does),
// and proven by whichever the plan meets. `first` itself when it is proven already. Rows that
// repeat are solved once (optimum/EqualRows.h) and the plan listed by the job's own rows. Where
// the budget's safety stop has passed already, `first` as it is, stopped by that stop.
JobPlan ImproveFirstPlan(const Job& job, const JobPlan& first, const SearchBudget& budget);

}  // namespace tresvane
