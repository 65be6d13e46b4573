#pragma once

// The search for the best schedule of an integer job: the plain bounds, the integer problem over
// listed or generated patterns, and the proof over the patterns near the relaxation's prices.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

// Fewer set-ups are a nicety: sought only over a modest set of patterns, since Cbc's work at the
// root of a larger problem is not bounded by its node limit.
constexpr std::size_t MaxPatternsForFewest = 1000;

struct Search {
  std::vector<Column> columns;  // at least as many pieces as asked (or as the job allows)
  std::vector<Pattern> patterns;
  std::int64_t bound_steps = 0;  // no schedule is worth less, in steps
};

// `start`, an admissible schedule or nothing, is the first incumbent; `limit` the most patterns
// listed outright.
Search SolveJob(const IntegerJob& job, const std::vector<Column>& start, std::size_t limit,
                Effort& effort);

// Every cut fits some stock row.
bool EveryCutFits(const IntegerJob& job);

// Every piece cut exactly as often as asked (at most as often where the job may leave pieces
// uncut), every pattern fitting its bar, no row beyond its bars on hand.
bool CutsExactly(const IntegerJob& job, const std::vector<Column>& columns);

// The bound from capacity alone, in the job's units; 0 where pieces may be left uncut.
std::int64_t CapacityBound(const IntegerJob& job);

// A bound raised to a value a schedule can reach, in the job's units.
std::int64_t ReachableBound(const IntegerJob& job, std::int64_t bound);

}  // namespace tresvane::optimum
