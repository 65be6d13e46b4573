#pragma once

// The end of a search: a wall-clock instant or a stop requested from another thread.

#include <chrono>
#include <stop_token>

namespace tresvane::optimum {

class Deadline {
 public:
  using Clock = std::chrono::steady_clock;
  Deadline(std::chrono::milliseconds cap, std::stop_token stop)
      : end_(Clock::now() + cap), stop_(std::move(stop)) {}

  bool Passed() const { return stop_.stop_requested() || Clock::now() >= end_; }
  const std::stop_token& Token() const { return stop_; }
  double SecondsLeft() const {
    if (stop_.stop_requested()) return 0;
    return std::max(0.0, std::chrono::duration<double>(end_ - Clock::now()).count());
  }

 private:
  Clock::time_point end_;
  std::stop_token stop_;
};

}  // namespace tresvane::optimum
