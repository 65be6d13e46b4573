#pragma once

// What the program's JSON documents (the schedule of a Find, the result of a job) write alike:
// their numbers and the names of why a search ended.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "model/StopReason.h"

namespace tresvane {

// A number as the reports round it: two decimals without trailing zeros, null when not finite.
std::string JsonNumber(double x);

// The same number as a JSON value: a whole number as an integer, so it is written without a point.
nlohmann::ordered_json JsonFigure(double x);

// Why a search ended, as the JSON documents name it: "proven", "work_limit", "time_limit" or
// "stopped".
std::string_view StopReasonName(StopReason reason);

}  // namespace tresvane
