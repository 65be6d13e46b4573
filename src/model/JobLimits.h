#pragma once

// The most rows a job may have. A plan keeps one count per part row in each of its steps, and its
// search prices every stock row in each round, so memory and time grow with the rows times the
// steps: up to these sizes a job is read, checked and solved within its time limit and 300 MB
// (measured with the workshop jobs of bench/job_figures and bench/batch_limits.sh). Rows beyond
// are refused by JobProblems, naming the limit.

#include <cstddef>

namespace tresvane {

inline constexpr std::size_t MostStockRows = 500;
inline constexpr std::size_t MostPartRows = 3000;

}  // namespace tresvane
