#pragma once

// The greedy schedule of a problem, from a real Find through the fake window.

#include <string>
#include <utility>
#include <vector>

#include "model/Plan.h"

namespace tresvane::testing {

struct TypedProblem {
  std::vector<std::pair<std::string, std::string>> stock;  // length, price ("" for none)
  std::vector<std::pair<std::string, std::string>> cuts;   // length, quantity
};

// Types the problem into a fresh window, clicks Find with the method and returns what it kept.
// Runs in a temporary working directory of its own.
// The saw cut is the setting's, as the Configure panel leaves it.
SolvedFind GreedyFind(const TypedProblem& problem, Method method, bool advanced = false,
                      float saw_cut = 0);

}  // namespace tresvane::testing
