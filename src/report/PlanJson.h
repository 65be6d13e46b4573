#pragma once

// The schedule of a Find as JSON, for other programs, built with nlohmann-json like the job
// files. Numbers are JSON numbers rounded as the report rounds them (two decimals, written in full
// without trailing zeros); figures the report leaves out are null.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "model/OptimumResult.h"
#include "model/Plan.h"

namespace tresvane {

// The members "steps", "bars_to_buy", "totals" and "cut_list" of one plan (each step with the
// "waste" of one bar, what its pieces leave, and the "offcut", that waste without the saw cuts;
// the cut list's groups in working order, each with "standard_length", "price", "bars", the
// "pieces" of one bar as "length", "start" and "end" from the bar's start, "offcut" and
// "remnant"): the greedy plan and any other plan of the same problem are written alike.
nlohmann::ordered_json PlanMembers(const Problem& problem, const Plan& plan);

// The whole document: the status line's message, the method, the plan's members, the saw cut and
// the reference note; with an optimum then "optimum": its plan's members, "proven",
// "lower_bound" and "stopped_by" ("proven", "work_limit", "time_limit" or "stopped"). Indented by
// two, ending with a line feed; bytes of the reference that are not UTF-8 become U+FFFD.
std::string SolvedFindJson(const SolvedFind& found, std::string_view status,
                           const Optimum* optimum = nullptr);

}  // namespace tresvane
