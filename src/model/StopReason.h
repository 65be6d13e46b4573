#pragma once

// Why a search for the best plan ended, in the main window and in a job alike.

#include <cstdint>

namespace tresvane {

enum class StopReason : std::uint8_t {
  Proven,     // the plan's value meets the bound: nothing is left to search
  WorkLimit,  // the search used the work it was given (nodes, iterations, pricing visits)
  TimeLimit,  // the wall-clock safety stop ended it first
  Stopped,    // the user (or the caller) asked it to stop
};

}  // namespace tresvane
