#pragma once

// What every schedule must be: each piece cut exactly as often as asked, each pattern fitting its
// bar with the saw cut between pieces, its waste and totals as the footer would show them.

#include <gtest/gtest.h>

#include "model/Plan.h"

namespace tresvane::testing {

::testing::AssertionResult IsValidSchedule(const Problem& problem, const Plan& plan);

}  // namespace tresvane::testing
