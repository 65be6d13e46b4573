#pragma once

// What a search may still spend. Its budget is its own work, counted in steps of the search, so
// that the same problem ends at the same point on any machine; the wall clock and a stop request
// from another thread are safety stops only.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stop_token>

#include "model/StopReason.h"
#include "model/Units.h"
#include "optimum/SearchBudget.h"

namespace tresvane::optimum {

class Effort {
 public:
  using Clock = std::chrono::steady_clock;
  explicit Effort(const SearchBudget& budget)
      : budget_(budget), end_(budget.deadline ? *budget.deadline : Now() + budget.time_cap) {}
  // The effort keeps a reference to its budget, which must outlive it.
  explicit Effort(SearchBudget&&) = delete;

  const SearchBudget& Budget() const { return budget_; }

  // A safety stop: the user's stop or the wall clock. Remembers which, for Reason().
  bool Passed() {
    if (budget_.stop.stop_requested()) {
      stopped_ = true;
    } else if (Now() >= end_) {
      timed_out_ = true;
    }
    return stopped_ || timed_out_;
  }
  double SecondsLeft() {
    if (Passed()) return 0;
    return std::chrono::duration<double>(end_ - Now()).count();
  }

  // One step of a search over patterns (a node of a knapsack or of a listing). False once the
  // search has used the visits of its budget or a safety stop is reached; the clock is read only
  // every so many steps (a step of a job of thousands of rows takes microseconds).
  bool Visit() {
    if (++visits_ > budget_.max_visits) {
      worked_out_ = true;
      return false;
    }
    if (stopped_ || timed_out_) return false;
    return visits_ % 128 != 0 || !Passed();
  }
  // `steps` steps at once, for a search whose work is known before it starts (a table over the
  // bar's length); false when they are more than the budget has left.
  bool Spend(std::int64_t steps) {
    if (visits_ + steps > budget_.max_visits) {
      worked_out_ = true;
      return false;
    }
    visits_ += steps;
    return !Passed();
  }
  std::int64_t Visits() const { return visits_; }
  // A safety stop was met (without reading the clock again): what a solver ended then proves
  // nothing.
  bool SafetyStopped() const { return stopped_ || timed_out_; }
  bool VisitsLeft() const { return visits_ < budget_.max_visits && !stopped_ && !timed_out_; }

  // A part of the search gave up at its own limit (nodes, iterations, patterns, rounds).
  void NoteWorkLimit() { worked_out_ = true; }

  // From here on, better plans and bounds of the job being solved (values in hundredths) go to
  // the budget's progress callback.
  void StartReporting() { reporting_ = true; }
  void StopReporting() { reporting_ = false; }
  void Found(std::int64_t value) {
    if (!reporting_ || value <= 0 || (best_ > 0 && value >= best_)) return;
    best_ = value;
    Tell();
  }
  void Bounded(std::int64_t bound) {
    if (!reporting_ || bound <= bound_) return;
    bound_ = bound;
    Tell();
  }

  // Why a search that proved nothing ended: a safety stop if one came, else its work limit.
  StopReason Reason() const {
    if (stopped_) return StopReason::Stopped;
    if (timed_out_) return StopReason::TimeLimit;
    return StopReason::WorkLimit;
  }

 private:
  Clock::time_point Now() const { return budget_.clock ? budget_.clock() : Clock::now(); }

  const SearchBudget& budget_;
  Clock::time_point end_;
  std::int64_t visits_ = 0;
  bool stopped_ = false, timed_out_ = false, worked_out_ = false;
  bool reporting_ = false;
  std::int64_t best_ = 0, bound_ = 0;

  void Tell() const {
    if (!budget_.progress) return;
    const std::int64_t bound = best_ > 0 ? std::min(bound_, best_) : bound_;
    budget_.progress(InUnits(best_), InUnits(bound));
  }
};

}  // namespace tresvane::optimum
