#pragma once

// What a plan is solved for, in the main window and in a job alike.

#include <cstdint>

namespace tresvane {

// A: the least cost of the bars bought; B: the least length bought.
enum class Method : std::uint8_t { A, B };

}  // namespace tresvane
