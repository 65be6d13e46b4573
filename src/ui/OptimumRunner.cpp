/*
 * Gives every search a thread and a number of its own, and brings its result back through the
 * window thread's event queue. Deliver then compares that number with the current one and drops
 * what is out of date. The fields belong to the window thread and need no lock; a worker shares
 * just its atomic done flag.
 */
#include "ui/OptimumRunner.h"

#include <QMetaObject>
#include <utility>

namespace tresvane {

OptimumRunner::OptimumRunner(QObject* parent) : QObject(parent) {}

OptimumRunner::~OptimumRunner() {
  StopAll();
  searches_.clear();  // joins: the workers post nothing once they are gone
}

void OptimumRunner::Start(const SolvedFind& find, std::chrono::milliseconds cap) {
  // Only asks the older searches to stop, so the window does not wait for them here.
  StopAll();
  JoinFinished();
  const std::uint64_t generation = ++generation_;
  subject_ = find;
  result_.reset();
  running_ = true;
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The worker has its own copy of the Find and touches nothing of the window or the state.
  std::jthread thread([this, generation, find, cap, done](std::stop_token stop) {
    SearchBudget limits;
    limits.time_cap = cap;
    limits.stop = std::move(stop);
    Optimum optimum = Optimise(find.problem, find.plan.method, find.plan, limits);
    QMetaObject::invokeMethod(
        this,
        [this, generation, optimum = std::move(optimum)]() mutable {
          Deliver(generation, std::move(optimum));
        },
        Qt::QueuedConnection);
    // Set after the result is posted, so a join on this flag waits at most for the lambda to
    // return.
    done->store(true);
  });
  searches_.push_back({std::move(thread), std::move(done)});
  emit Started();
}

void OptimumRunner::Stop() {
  // The generation stays, so the early result passes the check in Deliver.
  if (running_ && !searches_.empty()) searches_.back().thread.request_stop();
}

void OptimumRunner::Cancel() {
  // A result already queued no longer matches in Deliver.
  ++generation_;
  StopAll();
  const bool had_something = running_ || subject_.has_value();
  subject_.reset();
  result_.reset();
  running_ = false;
  if (had_something) emit Cancelled();
}

void OptimumRunner::Deliver(std::uint64_t generation, Optimum optimum) {
  JoinFinished();
  if (generation != generation_) return;  // a result for an older problem
  result_ = std::move(optimum);
  running_ = false;
  emit Finished();
}

void OptimumRunner::StopAll() {
  for (Search& search : searches_) search.thread.request_stop();
}

void OptimumRunner::JoinFinished() {
  std::erase_if(searches_, [](const Search& search) { return search.done->load(); });
}

}  // namespace tresvane
