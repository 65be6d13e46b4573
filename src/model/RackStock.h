#pragma once

// Stock from the rack: the rack's pieces of a material as stock rows of that material, each row
// the like pieces (one length, one value) as bars on hand with their ids; and which of those ids
// a plan's steps cut.

#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/Rack.h"
#include "model/UnreadAmounts.h"

namespace tresvane {

// Adds to each material's stock the pieces of the material's name (`plain_name` for the one
// material of a plain job, which has none): a row per length and value, longest first, then the
// cheapest, after the material's own rows. A row's ids are in the order of the pieces' serials;
// it is priced at the pieces' value and named "rack". Pieces of no material of the order are
// left out. Rows that stood for rack pieces before (a job solved from the rack once already) are
// taken out first, so that the rack as it is now stands in their place and no piece stands
// twice; `unread` (one per material, as the job file's reader hands them out), when given,
// follows the rows that stay. Returns how many pieces were added.
std::size_t AddRackStock(Order& order, const std::vector<RackPiece>& pieces,
                         const std::string& plain_name,
                         std::vector<UnreadAmounts>* unread = nullptr);

// The ids of the rack pieces each step cuts (empty for a step of a row with none): a row's ids
// are taken in their order by its steps in the plan's order, as many as each step's bars. A
// step beyond the ids of its row (no valid plan) takes what is left.
std::vector<std::vector<std::string>> RackIdsOfSteps(const Job& job,
                                                     const std::vector<JobStep>& steps);

}  // namespace tresvane
