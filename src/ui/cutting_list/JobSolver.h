#pragma once

// Solves a job of the cutting list window on a worker thread: the first plan at once, then the
// search for the best plan within the time limit, telling how far it got several times a second.
// Stop ends the search keeping the best plan; a new solve or the destructor stops the old one,
// whose results are dropped, and the destructor joins it, so no search outlives the window.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "optimum/Optimum.h"

namespace tresvane {

// How far a search got: the best plan's value (none until one is known), the bound, the time.
struct JobProgress {
  std::optional<double> best;
  double bound = 0;
  double seconds = 0;
};

class JobSolver : public QObject {
  Q_OBJECT

 public:
  explicit JobSolver(QObject* parent = nullptr);
  ~JobSolver() override;

  // `budget` is the search's (optimum/JobOptimise.h JobBudget); its stop and progress are the
  // solver's own.
  void Start(const Job& job, SearchBudget budget);
  void Stop();
  bool Running() const { return running_; }
  const Job& Subject() const { return job_; }
  const std::optional<JobPlan>& Best() const { return best_; }
  JobProgress Progress() const;

 signals:
  void FirstPlanFound();   // Best() holds the first plan
  void ProgressChanged();  // at least twice a second while it runs
  void Finished();         // Best() holds the best plan found

 private:
  struct Shared {
    std::mutex mutex;
    std::optional<double> best;
    double bound = 0;
  };

  void DeliverFirst(std::uint64_t generation, JobPlan plan);
  void DeliverBest(std::uint64_t generation, JobPlan plan);
  void Join();

  std::jthread thread_;
  std::shared_ptr<Shared> shared_;
  std::uint64_t generation_ = 0;
  Job job_;
  std::optional<JobPlan> best_;
  bool running_ = false;
  QElapsedTimer clock_;
  double seconds_ = 0;  // of the last search, once it ended
  QTimer ticker_;
};

// The progress line: "Best so far 28160.64 · no plan costs less than 28138.67 · gap 0.08 % ·
// 3.2 s" (under Method B "uses less length than").
std::string ProgressText(Method method, const JobProgress& progress);

// The verdict above the plan: "Proven best", "Best found, at most 0.08 % above the best
// possible", or for a plan that leaves pieces uncut how many, and whether no plan cuts more.
std::string VerdictText(const Job& job, const JobPlan& plan);

}  // namespace tresvane
