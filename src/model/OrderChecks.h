#pragma once

// What keeps an order from being solved: its materials' job problems (model/JobChecks.h), each
// named by its material, and what is wrong with the materials themselves.

#include <cstddef>
#include <string>
#include <vector>

#include "model/Order.h"
#include "model/UnreadAmounts.h"

namespace tresvane {

// The problems of the order, material by material; empty when it can be solved. A plain job's
// (IsPlainJob) are its JobProblems as they are; a material's are led by its name:
// "Frame 70 white: part row 3 (Mullion W3): 7000 is longer than every usable bar …". An order
// needs a material, and each a name of its own that is UTF-8 text. `unread` holds each
// material's numbers that were no amount, by the materials' index (missing: none). A material
// "has no stock rows" as "the material"; the job's name and time limit are told once, not led by
// a material; a material's settings, its own or the order's, are told with the material.
std::vector<std::string> OrderProblems(const Order& order,
                                       const std::vector<UnreadAmounts>& unread = {});

// A material as the messages name it: its name, or "material 2" (from the 0-based index) when it
// has none or one that is not UTF-8 text.
std::string MaterialName(const Order& order, std::size_t material);

// A material's row as the messages name it, from 0-based indices: "Frame 70 white: part row 3
// (Mullion W3)"; a plain job's as StockRowName and PartRowName (model/JobChecks.h) name it.
std::string MaterialStockRowName(const Order& order, std::size_t material, std::size_t index);
std::string MaterialPartRowName(const Order& order, std::size_t material, std::size_t index);

}  // namespace tresvane
