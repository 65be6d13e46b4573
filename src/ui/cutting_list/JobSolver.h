#pragma once

// Solves the order of the cutting list window on a worker thread: the first plan of every
// material at once, then the materials' searches for their best plans side by side, each within
// the time limit, telling how far they got several times a second. Stop ends every search keeping
// the best plans. The window's thread never waits for a search: a
// search abandoned (a new job, the solver destroyed) is asked to stop and runs out on its own,
// its results dropped; the searches still running when the program ends are stopped and waited
// for after the windows are gone. Whatever a search throws ends it with Failed, naming the cause.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "optimum/SearchBudget.h"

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
  // The search after the first plan: ImproveFirstPlan unless a test puts another in.
  using Search = std::function<JobPlan(const Job&, const JobPlan& first, const SearchBudget&)>;

  explicit JobSolver(QObject* parent = nullptr);
  ~JobSolver() override;

  void SetSearch(Search search) { search_ = std::move(search); }
  // `budget` is each material's search's (optimum/JobOptimise.h JobBudget); its stop and progress
  // are the solver's own. A search still running is abandoned.
  void Start(const Order& order, SearchBudget budget);
  // The search ends soon and Finished brings its best plan.
  void Stop();
  // The search is asked to stop and nothing more of it is heard.
  void Abandon();
  bool Running() const { return running_; }
  bool Stopping() const { return running_ && stopping_; }
  const Order& Subject() const { return order_; }
  const std::optional<OrderPlan>& Best() const { return best_; }
  // What ended the last search with Failed.
  const std::string& Failure() const { return failure_; }
  // How far the search of the material spoken of got: the first one, in the order's order, whose
  // search still runs (the last one once all ended); its index in `material` when given.
  JobProgress Progress(std::size_t* material = nullptr) const;

  struct Worker;

 signals:
  void FirstPlanFound();   // Best() holds the first plans
  void ProgressChanged();  // at least twice a second while it runs
  void Finished();         // Best() holds the best plans found
  void Failed();           // Failure() says why; Best() holds the first plans if there were any

 private:
  void DeliverFirst(std::uint64_t generation, OrderPlan plan);
  void DeliverBest(std::uint64_t generation, OrderPlan plan);
  void DeliverFailure(std::uint64_t generation, std::string cause);
  void Ended();

  Search search_;
  std::shared_ptr<Worker> worker_;
  std::uint64_t generation_ = 0;
  Order order_;
  std::optional<OrderPlan> best_;
  std::string failure_;
  bool running_ = false;
  bool stopping_ = false;
  QElapsedTimer clock_;
  double seconds_ = 0;  // of the last search, once it ended
  QTimer ticker_;
};

// A gap as both the progress line and the verdict write it: per cent above the bound, rounded up
// to two decimals, so that what is said is "at most" that.
std::string GapPercentText(double best, double bound);

// The progress line: "Best so far 28160.64 · no plan costs less than 28138.67 · gap 0.08 % ·
// 3.2 s" (under Method B "uses less length than").
std::string ProgressText(Method method, const JobProgress& progress);

// The verdict above the plan: "Proven best", "Best found, at most 0.08 % above the best
// possible", or for a plan that leaves pieces uncut how many, and whether no plan cuts more.
std::string VerdictText(const Job& job, const JobPlan& plan);

// The progress line of an order: a plain job's as ProgressText; of several materials led by the
// material it speaks of, "Frame 70 white (2 of 3): Best so far …".
std::string OrderProgressText(const Order& order, std::size_t material,
                              const JobProgress& progress);

// The verdict of an order's plan: a plain job's as VerdictText; of several materials as the
// order's summary says it (plan/OrderSummaryDrawing.h OrderVerdictText).
std::string PlanVerdictText(const Order& order, const OrderPlan& plan);

}  // namespace tresvane
