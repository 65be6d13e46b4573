/*
 * Threads share one atomic counter: each takes the next index until none is left and writes the
 * plan or the exception to that index's own slot, so the slots need no lock, and they are read
 * once the threads have joined.
 */
#include "optimum/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace tresvane {

std::vector<JobPlan> SolveSideBySide(std::size_t count,
                                     const std::function<JobPlan(std::size_t)>& solve) {
  std::vector<std::optional<JobPlan>> plans(count);
  std::vector<std::exception_ptr> failures(count);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        plans[i] = solve(i);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // The calling thread is one of the workers: 8 cores and 3 solves give 2 helpers, and no solves
  // give 0 instead of wrapping below zero.
  const std::size_t helpers = std::min(cores, count) - (count > 0 ? 1 : 0);
  {
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();  // this thread takes its share too
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  std::vector<JobPlan> out;
  out.reserve(count);
  for (std::optional<JobPlan>& plan : plans) out.push_back(std::move(*plan));
  return out;
}

}  // namespace tresvane
