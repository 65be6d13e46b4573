#pragma once

// The schedule of a Find as JSON, for other programs. Numbers are JSON numbers rounded as the
// report rounds them (two decimals, written in full without trailing zeros); figures the report
// leaves out are null.

#include <string>
#include <string_view>

#include "model/OptimumResult.h"
#include "model/Plan.h"

namespace tresvane {

// The members "steps", "bars_to_buy" and "totals" of one plan (each step with the "waste" of one
// bar, what its pieces leave, and the "offcut", that waste without the saw cuts), each starting on
// its own line at the given indent and separated by ",\n", without braces around them: the greedy
// plan and any other plan of the same problem are written alike.
std::string PlanMembersJson(const Problem& problem, const Plan& plan, int indent);

// The whole document: the status line's message, the method, the plan's members, the saw cut and
// the reference note; with an optimum then "optimum": its plan's members, "proven",
// "lower_bound" and "stopped_by" ("proven", "work_limit", "time_limit" or "stopped"). Ends with a
// line feed.
std::string SolvedFindJson(const SolvedFind& found, std::string_view status,
                           const Optimum* optimum = nullptr);

// A number as JSON writes it here: two decimals without trailing zeros, null when not finite.
std::string JsonNumber(double x);

// The text as a JSON string: quotes, backslashes and control characters escaped, bytes that are
// not UTF-8 replaced by U+FFFD.
std::string JsonString(std::string_view text);

// Why a search ended, as the JSON documents name it: "proven", "work_limit", "time_limit" or
// "stopped".
std::string_view StopReasonName(StopReason reason);

}  // namespace tresvane
