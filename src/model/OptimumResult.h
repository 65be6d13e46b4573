#pragma once

// What the search for the best possible schedule found, as numbers: its plan, whether it is
// proven, the bound and why the search ended. The words for it are written by the report layer.

#include "model/Plan.h"
#include "model/StopReason.h"

namespace tresvane {

struct Optimum {
  Plan plan;            // cuts every piece exactly as often as asked
  bool proven = false;  // no schedule costs less (Method A) or buys less length (Method B)
  // No schedule costs less than this (Method A, money) or buys less length (Method B).
  double lower_bound = 0;
  StopReason stopped_by = StopReason::Proven;
};

}  // namespace tresvane
