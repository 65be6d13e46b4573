#pragma once

// What keeps an order from being solved: its materials' job problems (model/JobChecks.h), each
// named by its material, and what is wrong with the materials themselves.

#include <string>
#include <vector>

#include "model/Order.h"
#include "model/UnreadAmounts.h"

namespace tresvane {

// The problems of the order, material by material; empty when it can be solved. A plain job's
// (IsPlainJob) are its JobProblems as they are; a material's are led by its name:
// "Frame 70 white: part row 3 (Mullion W3): 7000 is longer than every usable bar …". An order
// needs a material, and each a name of its own that is UTF-8 text. `unread` holds each
// material's numbers that were no amount, by the materials' index (missing: none).
std::vector<std::string> OrderProblems(const Order& order,
                                       const std::vector<UnreadAmounts>& unread = {});

}  // namespace tresvane
