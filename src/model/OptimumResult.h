#pragma once

// What the search for the best possible schedule found, as numbers: its plan, whether it is
// proven, the bound and why the search ended. The words for it are written by the report layer.

#include "model/Plan.h"

namespace tresvane {

// Why a search for the best schedule ended.
enum class StopReason : std::uint8_t {
  Proven,     // the plan's value meets the bound: nothing is left to search
  WorkLimit,  // the search used the work it was given (nodes, iterations, pricing visits)
  TimeLimit,  // the wall-clock safety stop ended it first
  Stopped,    // the user (or the caller) asked it to stop
};

struct Optimum {
  Plan plan;            // cuts every piece exactly as often as asked
  bool proven = false;  // no schedule costs less (Method A) or buys less length (Method B)
  // No schedule costs less than this (Method A, money) or buys less length (Method B).
  double lower_bound = 0;
  StopReason stopped_by = StopReason::Proven;
};

}  // namespace tresvane
