#pragma once

// The budget of a search for the best plan: its work limits and its safety stops.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

namespace tresvane {

// What the search for the best schedule may spend. The work limits decide where a search ends,
// so that the same problem gets the same schedule and bound on any machine; they are chosen so
// that an ordinary machine ends well within the time cap, which is only a safety stop.
struct SearchBudget {
  // Wall-clock safety stop for the whole search; the best schedule known by then is returned.
  std::chrono::milliseconds time_cap{2000};
  // The safety stop as an instant instead, where given: a caller whose time limit also holds
  // what it does before the search (reading, a first plan) and after it (writing) sets it.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  // The clock the safety stop reads; the steady clock when empty.
  std::function<std::chrono::steady_clock::time_point()> clock;
  // A stop requested from another thread ends the search as the cap would.
  std::stop_token stop;
  // With no more maximal patterns than this the integer problem is solved over all of them;
  // otherwise the patterns are generated from the linear relaxation. Also the most patterns
  // listed near the relaxation's prices for its proof.
  std::size_t max_listed_patterns = 4000;
  // Steps of the searches over patterns (knapsack pricing, listing), over the whole search.
  std::int64_t max_visits = 20'000'000;
  // Branch-and-bound nodes of one integer solve, each weighed by its columns plus 500 (what a
  // node costs grows with the columns from a fixed part), and its simplex iterations.
  std::int64_t max_node_work = 600'000;
  int max_iterations = 400'000;
  // Rounds of the column generation (one new pattern per stock row at most each).
  int max_rounds = 2000;
  // Branches of the search over the bars of each stock row beyond the relaxation's bound, each a
  // column generation of its own.
  int max_count_branches = 240;
  // Told of a job's search as it goes: the value of the best plan found so far and the bound, in
  // the job's units (cost or length), whenever either improves. Called on the search's own thread,
  // so it must be quick and thread-safe; the best value is 0 until a plan is known.
  std::function<void(double best, double bound)> progress;
};

}  // namespace tresvane
