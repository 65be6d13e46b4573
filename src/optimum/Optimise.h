#pragma once

// The least costly schedule of the main window's problem, beside the greedy schedule of the same
// Find: the search for the best plan of the job JobOfProblem makes of it. Takes values and returns
// values; touches no global.

#include "model/OptimumResult.h"
#include "model/Plan.h"
#include "optimum/SearchBudget.h"

namespace tresvane {

// Under Method A the least total price of the bars bought, under Method B the least total length
// bought; a bar of length L holds counts c(i) of the cutting lengths l(i) when
// sum c(i)·l(i) + (n − 1)·saw_cut ≤ L, n = sum c(i). Never worse than `greedy`, a complete
// schedule of the same problem, which it returns itself when nothing better is found in time.
Optimum Optimise(const Problem& problem, Method method, const Plan& greedy,
                 const SearchBudget& budget);

}  // namespace tresvane
