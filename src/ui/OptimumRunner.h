#pragma once

// Finds the optimum of the last Find on a worker thread, so Find is not slower, and delivers it
// on the window thread. A new search, or a cancel (New, Load, Exit), drops whatever an older one
// still finds; the destructor stops and joins every search, so none outlives the window.

#include <QObject>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "model/Plan.h"
#include "optimum/Optimise.h"

namespace tresvane {

class OptimumRunner : public QObject {
  Q_OBJECT

 public:
  explicit OptimumRunner(QObject* parent = nullptr);
  ~OptimumRunner() override;

  // Begins the search for this Find; a search still running is dropped.
  void Start(const SolvedFind& find, std::chrono::milliseconds cap = std::chrono::seconds(2));
  // Ends the running search early: the best schedule it has found still arrives.
  void Stop();
  // Drops the running search and the result: nothing arrives for it any more.
  void Cancel();

  bool Running() const { return running_; }
  // The Find the search or the result is about, and the result once it has arrived.
  const std::optional<SolvedFind>& Subject() const { return subject_; }
  const std::optional<Optimum>& Result() const { return result_; }

 signals:
  void Started();
  void Finished();  // Result() holds the optimum of Subject()
  void Cancelled();

 private:
  struct Search {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void Deliver(std::uint64_t generation, Optimum optimum);
  void StopAll();
  void JoinFinished();

  std::vector<Search> searches_;  // the current one last; older ones only until they end
  std::uint64_t generation_ = 0;  // the search whose result is awaited
  std::optional<SolvedFind> subject_;
  std::optional<Optimum> result_;
  bool running_ = false;
};

}  // namespace tresvane
