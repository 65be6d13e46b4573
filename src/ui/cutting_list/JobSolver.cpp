#include "ui/cutting_list/JobSolver.h"

#include <CoinError.hpp>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <stop_token>
#include <thread>
#include <vector>

#include "model/Conversions.h"
#include "model/Tolerances.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"
#include "optimum/SideBySide.h"
#include "plan/OrderSummaryDrawing.h"
#include "report/JobFigures.h"

namespace tresvane {

// What a search shares with its solver: the progress, the stop, and the solver to tell, which
// the solver takes back (under the lock) when it lets the search go.
struct JobSolver::Worker {
  std::mutex mutex;
  JobSolver* receiver = nullptr;
  std::stop_source stop;
  // By material: the best plan's value, the bound, and whether its search still runs.
  std::vector<std::optional<double>> best;
  std::vector<double> bound;
  std::vector<bool> searching;

  // Runs `deliver` on the solver's thread, unless the solver let the search go.
  template <typename F>
  void Post(F deliver) {
    std::lock_guard lock(mutex);
    if (receiver != nullptr) {
      QMetaObject::invokeMethod(receiver, std::move(deliver), Qt::QueuedConnection);
    }
  }
  void Release() {
    stop.request_stop();
    std::lock_guard lock(mutex);
    receiver = nullptr;
  }
};

namespace {

constexpr int TickMs = 200;

// The searches still running, abandoned or not. The program ends after its windows, through the
// destruction of this list, which stops every search and waits for it, so none outlives the
// libraries it runs in.
class RunningSearches {
 public:
  static RunningSearches& All() {
    static RunningSearches searches;
    return searches;
  }
  void Add(std::shared_ptr<JobSolver::Worker> worker) {
    std::lock_guard lock(mutex_);
    running_.push_back(std::move(worker));
  }
  void Remove(const JobSolver::Worker* worker) {
    std::lock_guard lock(mutex_);
    std::erase_if(running_, [worker](const auto& w) { return w.get() == worker; });
    ended_.notify_all();
  }
  ~RunningSearches() {
    std::unique_lock lock(mutex_);
    for (const auto& worker : running_) worker->Release();
    ended_.wait(lock, [this] { return running_.empty(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::shared_ptr<JobSolver::Worker>> running_;
};

// The cause of the exception being handled, in words for the window.
std::string CauseOfFailure() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (const CoinError& e) {
    std::string where =
        e.className().empty() ? e.methodName() : e.className() + "::" + e.methodName();
    return "COIN-OR " + where + ": " + e.message();
  } catch (...) {
    return "an unknown error";
  }
}

// Per cent above the bound.
double GapPercent(double best, double bound) {
  if (bound <= 0) return best > 0 ? 100 : 0;
  return std::max(0.0, (best - bound) / bound * 100);
}

// Whatever the locale, a point before the decimals.
std::string Fixed(double x, int decimals) {
  return FormatByPattern(x, decimals == 1 ? "0.0" : "0.00");
}

}  // namespace

std::string GapPercentText(double best, double bound) {
  // Rounded up, less a hair for the binary fraction of an exact hundredth.
  return Fixed(std::ceil(GapPercent(best, bound) * 100 - RoundingSlack) / 100, 2) + " %";
}

std::string ProgressText(Method method, const JobProgress& progress) {
  const std::string what = method == Method::A ? "costs less than " : "uses less length than ";
  std::string text;
  if (progress.best) {
    text = "Best so far " + JobFigure(*progress.best) + " · no plan " + what +
           JobFigure(progress.bound) + " · gap " + GapPercentText(*progress.best, progress.bound);
  } else {
    text = "Searching · no plan " + what + JobFigure(progress.bound);
  }
  return text + " · " + Fixed(progress.seconds, 1) + " s";
}

std::string VerdictText(const Job& job, const JobPlan& plan) {
  std::int64_t uncut = 0;
  for (const std::int64_t n : plan.uncut) uncut += n;
  if (plan.status == JobStatus::StockShort || uncut > 0) {
    // "The most" only where the search proved that no plan cuts more.
    return "Stock short: " + std::to_string(uncut) + (uncut == 1 ? " piece" : " pieces") +
           " left uncut" +
           (plan.stopped_by == StopReason::Proven ? ", the most the bars on hand can cut"
                                                  : "; a longer search may cut more");
  }
  if (plan.status == JobStatus::Proven) return "Proven best";
  return "Best found, at most " + GapPercentText(JobPlanValue(job, plan), plan.lower_bound) +
         " above the best possible";
}

std::string OrderProgressText(const Order& order, std::size_t material,
                              const JobProgress& progress) {
  const std::string text = ProgressText(MethodOf(order, material), progress);
  if (IsPlainJob(order)) return text;
  return order.materials[material].name + " (" + std::to_string(material + 1) + " of " +
         std::to_string(order.materials.size()) + "): " + text;
}

std::string PlanVerdictText(const Order& order, const OrderPlan& plan) {
  if (IsPlainJob(order)) return VerdictText(JobOfMaterial(order, 0), plan.materials.at(0));
  return OrderVerdictText(order, plan).toStdString();
}

JobSolver::JobSolver(QObject* parent) : QObject(parent), search_(ImproveFirstPlan) {
  ticker_.setInterval(TickMs);
  connect(&ticker_, &QTimer::timeout, this, &JobSolver::ProgressChanged);
}

JobSolver::~JobSolver() { Abandon(); }

void JobSolver::Abandon() {
  if (worker_) worker_->Release();
  worker_.reset();
  ++generation_;
  if (running_) {
    running_ = false;
    stopping_ = false;
    ticker_.stop();
    seconds_ = static_cast<double>(clock_.elapsed()) / 1000.0;
  }
}

namespace {

// The material's search after its first plan, telling the worker how it goes; a first plan that
// is not proven is kept as it is when Stop came before its search began.
JobPlan SearchMaterial(JobSolver::Worker& worker, std::size_t m, const Job& job,
                       const JobPlan& first, const JobSolver::Search& search, SearchBudget budget) {
  JobPlan best = first;
  if (first.status != JobStatus::Proven && worker.stop.stop_requested()) {
    best.stopped_by = StopReason::Stopped;
  } else {
    budget.stop = worker.stop.get_token();
    budget.progress = [w = &worker, m, first_best = JobPlanValue(job, first),
                       first_bound = first.lower_bound](double value, double bound) {
      std::lock_guard lock(w->mutex);
      if (value > 0) w->best[m] = std::min(value, first_best);
      w->bound[m] = std::max(bound, first_bound);
    };
    best = search(job, first, budget);
  }
  std::lock_guard lock(worker.mutex);
  worker.searching[m] = false;
  return best;
}

}  // namespace

void JobSolver::Start(const Order& order, SearchBudget budget) {
  Abandon();
  const std::uint64_t generation = generation_;
  order_ = order;
  best_.reset();
  failure_.clear();
  running_ = true;
  stopping_ = false;
  auto worker = std::make_shared<Worker>();
  worker->receiver = this;
  const std::size_t count = order.materials.size();
  worker->best.assign(count, std::nullopt);
  worker->bound.assign(count, 0);
  worker->searching.assign(count, true);
  worker_ = worker;
  RunningSearches::All().Add(worker);
  clock_.start();
  ticker_.start();
  // The worker has its own copy of the order and touches nothing of the window; it tells the
  // solver through Post only.
  auto run = [this, generation, worker, order, search = search_, budget = std::move(budget)] {
    try {
      std::vector<Job> jobs;
      OrderPlan first;
      for (std::size_t m = 0; m < order.materials.size(); ++m) {
        jobs.push_back(JobOfMaterial(order, m));
        first.materials.push_back(FirstPlan(jobs.back()));
        std::lock_guard lock(worker->mutex);
        worker->best[m] = JobPlanValue(jobs.back(), first.materials.back());
        worker->bound[m] = first.materials.back().lower_bound;
      }
      worker->Post([this, generation, plan = first] { DeliverFirst(generation, plan); });
      OrderPlan best{SolveSideBySide(jobs.size(), [&](std::size_t m) {
        return SearchMaterial(*worker, m, jobs[m], first.materials[m], search, budget);
      })};
      worker->Post([this, generation, best] { DeliverBest(generation, best); });
    } catch (...) {
      worker->Post(
          [this, generation, cause = CauseOfFailure()] { DeliverFailure(generation, cause); });
    }
  };
  std::thread([task = std::make_unique<decltype(run)>(std::move(run)), worker]() mutable {
    (*task)();
    task.reset();  // the order and the plans go before the search is struck off the list
    RunningSearches::All().Remove(worker.get());
  }).detach();
}

void JobSolver::Stop() {
  if (!running_ || !worker_) return;
  stopping_ = true;
  worker_->stop.request_stop();
}

JobProgress JobSolver::Progress(std::size_t* material) const {
  JobProgress progress;
  std::size_t m = 0;
  if (worker_) {
    std::lock_guard lock(worker_->mutex);
    const std::size_t count = worker_->searching.size();
    while (m + 1 < count && !worker_->searching[m]) ++m;
    if (m < count) {
      progress.best = worker_->best[m];
      progress.bound = worker_->bound[m];
    }
  } else if (best_ && !best_->materials.empty()) {
    m = best_->materials.size() - 1;
    progress.best = JobPlanValue(JobOfMaterial(order_, m), best_->materials[m]);
    progress.bound = best_->materials[m].lower_bound;
  }
  if (material != nullptr) *material = m;
  progress.seconds = running_ ? static_cast<double>(clock_.elapsed()) / 1000.0 : seconds_;
  return progress;
}

void JobSolver::DeliverFirst(std::uint64_t generation, OrderPlan plan) {
  if (generation != generation_ || !running_) return;
  best_ = std::move(plan);
  emit FirstPlanFound();
}

void JobSolver::Ended() {
  seconds_ = static_cast<double>(clock_.elapsed()) / 1000.0;
  ticker_.stop();
  running_ = false;
  stopping_ = false;
  worker_.reset();
}

void JobSolver::DeliverBest(std::uint64_t generation, OrderPlan plan) {
  if (generation != generation_ || !running_) return;
  Ended();
  best_ = std::move(plan);
  emit ProgressChanged();
  emit Finished();
}

void JobSolver::DeliverFailure(std::uint64_t generation, std::string cause) {
  if (generation != generation_ || !running_) return;
  Ended();
  failure_ = std::move(cause);
  emit Failed();
}

}  // namespace tresvane
