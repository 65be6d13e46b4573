#include "ui/cutting_list/JobSolver.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>

#include "model/Conversions.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"
#include "report/JobFigures.h"

namespace tresvane {

namespace {

constexpr int TickMs = 200;

// How far above the bound the value may be, in per cent of the bound.
double GapPercent(double best, double bound) {
  if (bound <= 0) return best > 0 ? 100 : 0;
  return std::max(0.0, (best - bound) / bound * 100);
}

// Whatever the locale, a point before the decimals.
std::string Fixed(double x, int decimals) {
  return FormatByPattern(x, decimals == 1 ? "0.0" : "0.00");
}

}  // namespace

std::string ProgressText(Method method, const JobProgress& progress) {
  const std::string what = method == Method::A ? "costs less than " : "uses less length than ";
  std::string text;
  if (progress.best) {
    text = "Best so far " + JobFigure(*progress.best) + " · no plan " + what +
           JobFigure(progress.bound) + " · gap " +
           Fixed(GapPercent(*progress.best, progress.bound), 2) + " %";
  } else {
    text = "Searching · no plan " + what + JobFigure(progress.bound);
  }
  return text + " · " + Fixed(progress.seconds, 1) + " s";
}

std::string VerdictText(const Job& job, const JobPlan& plan) {
  std::int64_t uncut = 0;
  for (const std::int32_t n : plan.uncut) uncut += n;
  if (plan.status == JobStatus::StockShort || uncut > 0) {
    // "The most" only where the search proved that no plan cuts more.
    return "Stock short: " + std::to_string(uncut) + (uncut == 1 ? " piece" : " pieces") +
           " left uncut" +
           (plan.stopped_by == StopReason::Proven ? ", the most the bars on hand can cut"
                                                  : "; a longer search may cut more");
  }
  if (plan.status == JobStatus::Proven) return "Proven best";
  const double gap = GapPercent(JobPlanValue(job, plan), plan.lower_bound);
  return "Best found, at most " + Fixed(std::ceil(gap * 100 - 1e-9) / 100, 2) +
         " % above the best possible";
}

JobSolver::JobSolver(QObject* parent) : QObject(parent) {
  ticker_.setInterval(TickMs);
  connect(&ticker_, &QTimer::timeout, this, &JobSolver::ProgressChanged);
}

JobSolver::~JobSolver() { Join(); }

void JobSolver::Join() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
}

void JobSolver::Start(const Job& job, SearchBudget budget) {
  Join();
  const std::uint64_t generation = ++generation_;
  job_ = job;
  best_.reset();
  running_ = true;
  shared_ = std::make_shared<Shared>();
  clock_.start();
  ticker_.start();
  // The worker has its own copy of the job and touches nothing of the window.
  thread_ = std::jthread([this, generation, job, budget = std::move(budget),
                          shared = shared_](std::stop_token stop) mutable {
    const JobPlan first = FirstPlan(job);
    {
      std::lock_guard lock(shared->mutex);
      shared->best = JobPlanValue(job, first);
      shared->bound = first.lower_bound;
    }
    QMetaObject::invokeMethod(
        this, [this, generation, first] { DeliverFirst(generation, first); }, Qt::QueuedConnection);
    JobPlan best = first;
    if (first.status != JobStatus::Proven && stop.stop_requested()) {
      best.stopped_by = StopReason::Stopped;
    } else {
      budget.stop = stop;
      budget.progress = [shared, first_best = JobPlanValue(job, first),
                         first_bound = first.lower_bound](double value, double bound) {
        std::lock_guard lock(shared->mutex);
        if (value > 0) shared->best = std::min(value, first_best);
        shared->bound = std::max(bound, first_bound);
      };
      best = ImproveFirstPlan(job, first, budget);
    }
    QMetaObject::invokeMethod(
        this, [this, generation, best] { DeliverBest(generation, best); }, Qt::QueuedConnection);
  });
}

void JobSolver::Stop() {
  if (running_ && thread_.joinable()) thread_.request_stop();
}

JobProgress JobSolver::Progress() const {
  JobProgress progress;
  if (shared_) {
    std::lock_guard lock(shared_->mutex);
    progress.best = shared_->best;
    progress.bound = shared_->bound;
  }
  progress.seconds = running_ ? static_cast<double>(clock_.elapsed()) / 1000.0 : seconds_;
  return progress;
}

void JobSolver::DeliverFirst(std::uint64_t generation, JobPlan plan) {
  if (generation != generation_ || !running_) return;
  best_ = std::move(plan);
  emit FirstPlanFound();
}

void JobSolver::DeliverBest(std::uint64_t generation, JobPlan plan) {
  if (generation != generation_) return;
  if (thread_.joinable()) thread_.join();
  seconds_ = static_cast<double>(clock_.elapsed()) / 1000.0;
  ticker_.stop();
  best_ = std::move(plan);
  running_ = false;
  emit ProgressChanged();
  emit Finished();
}

}  // namespace tresvane
