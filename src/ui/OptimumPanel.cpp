/*
 * Shows how a search for the best schedule stands, and lets the user stop it, switch the displayed
 * plan and save the optimal one. Signals of the runner and the switch lead to Update, which
 * derives the widgets' text and visibility afresh, and then to ShownPlanChanged, after which a
 * listener can ask OptimalPlanShown for the plan. The result stays with the runner, reached
 * through a guarded pointer that turns null when the runner is deleted.
 */
#include "ui/OptimumPanel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <ctime>
#include <filesystem>

#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"
#include "report/PlanReport.h"
#include "report/Verdict.h"
#include "ui/OptimumRunner.h"

namespace tresvane {

namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills the caller's struct rather than a shared static one.
  localtime_r(&now, &local);
  return local;
}

}  // namespace

OptimumPanel::OptimumPanel(OptimumRunner& runner, QWidget* parent)
    : QWidget(parent), runner_(&runner) {
  setObjectName(QStringLiteral("optimumPanel"));
  // The line in words above its controls, so a long verdict wraps instead of widening the plan.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* controls = new QHBoxLayout;
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("optimumVerdict"));
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  verdict_->setWordWrap(true);
  // Access keys apart from those of the report window around it (R, A, P, D, T, E).
  stop_ = new QPushButton(tr("&Stop"), this);
  stop_->setObjectName(QStringLiteral("optimumStop"));
  switch_ = new QCheckBox(tr("Show the &best possible schedule"), this);
  switch_->setObjectName(QStringLiteral("optimumSwitch"));
  save_ = new QPushButton(tr("Sa&ve as text\u2026"), this);
  save_->setObjectName(QStringLiteral("optimumSave"));
  // Sized to their captions while still hidden, before the layout first places them.
  for (QWidget* widget : {static_cast<QWidget*>(stop_), static_cast<QWidget*>(switch_),
                          static_cast<QWidget*>(save_)}) {
    widget->adjustSize();
  }
  layout->addWidget(verdict_);
  controls->addWidget(stop_);
  controls->addWidget(switch_);
  controls->addWidget(save_);
  controls->addStretch(1);
  layout->addLayout(controls);

  connect(stop_, &QPushButton::clicked, this, [this] {
    if (runner_) runner_->Stop();
  });
  connect(switch_, &QCheckBox::toggled, this, [this] {
    Update();
    emit ShownPlanChanged();
  });
  connect(save_, &QPushButton::clicked, this, &OptimumPanel::AskAndSave);
  // A new search or none: its plan is not the one the switch showed.
  for (auto signal : {&OptimumRunner::Started, &OptimumRunner::Cancelled}) {
    // Connected before the handlers below: Qt calls slots in order of connection, so on Started
    // and Cancelled the switch is already off when their Update reads it.
    connect(&runner, signal, this, &OptimumPanel::ShowGreedy);
  }
  for (auto signal :
       {&OptimumRunner::Started, &OptimumRunner::Finished, &OptimumRunner::Cancelled}) {
    connect(&runner, signal, this, [this] {
      Update();
      emit ShownPlanChanged();
    });
  }
  Update();
}

void OptimumPanel::ShowGreedy() {
  if (!switch_->isChecked()) return;
  // An unblocked setChecked would run the toggled handler, which also updates and emits, so
  // listeners would be told twice.
  const QSignalBlocker quiet(switch_);
  switch_->setChecked(false);
  Update();
  emit ShownPlanChanged();
}

// The pointer leads into the runner's own result, so ask again after each ShownPlanChanged instead
// of keeping it.
const Plan* OptimumPanel::OptimalPlanShown() const {
  if (!switch_->isChecked() || !runner_) return nullptr;
  const auto& result = runner_->Result();
  const auto& subject = runner_->Subject();
  if (!result || !subject) return nullptr;
  if (!OptimumWorthShowing(subject->problem, subject->plan.method, subject->plan, *result)) {
    return nullptr;
  }
  return &result->plan;
}

// A running search takes precedence over a known result; with neither, the line is cleared. For
// example, a better plan with the switch off shows the switch and a disabled save button, and the
// verdict is worded for the greedy plan.
void OptimumPanel::Update() {
  const bool running = runner_ && runner_->Running();
  const std::optional<Optimum>* result = runner_ ? &runner_->Result() : nullptr;
  const std::optional<SolvedFind>* subject = runner_ ? &runner_->Subject() : nullptr;
  // Result and subject pointers are null together, so testing the first also covers the second.
  const bool known = result && *result && *subject;
  const bool better = known && OptimumWorthShowing((*subject)->problem, (*subject)->plan.method,
                                                   (*subject)->plan, **result);
  stop_->setVisible(running);
  switch_->setVisible(better);
  save_->setVisible(better);
  save_->setEnabled(better && switch_->isChecked());
  if (running) {
    verdict_->setText(tr("Looking for the best possible schedule\u2026"));
  } else if (known) {
    const ShownSchedule shown =
        OptimalPlanShown() != nullptr ? ShownSchedule::Optimum : ShownSchedule::Greedy;
    verdict_->setText(QString::fromStdString(WindowVerdict(
        (*subject)->problem, (*subject)->plan.method, (*subject)->plan, **result, shown)));
  } else {
    verdict_->clear();
  }
}

bool OptimumPanel::SaveOptimalPlan(const QString& path) {
  const Plan* plan = OptimalPlanShown();
  // With no optimal plan shown this returns quietly, without a message or Said. Past this point
  // the runner is known to exist, since the plan came from it.
  if (plan == nullptr) return false;
  PlanReportSettings settings;
  settings.waste_summary = State.WasteSummaryOn;
  settings.reference = State.ReferenceOn;
  settings.now = LocalNow();
  const auto lines = PlanReportLines(runner_->Subject()->problem, *plan, settings);
  const FileOutcome written = WritePlanReport(path.toStdString(), lines);
  if (written) {
    emit Said(tr("Saved %1.").arg(path));
    return true;
  }
  // As Save as PDF does: the status line says so, and a file already there stays as it was.
  const std::string name = std::filesystem::path(path.toStdString()).filename().string();
  const std::string message = CannotWriteMessage(name, written.reason);
  ShowProblemMessage(message);
  emit Said(QString::fromStdString(message).trimmed());
  return false;
}

void OptimumPanel::AskAndSave() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save the best possible schedule"),
                                                    QStringLiteral("best.sol"),
                                                    tr("Text files (*.sol *.txt);;All files (*)"));
  // An empty path means the dialog was cancelled. Events still run while it is open, so the plan
  // is looked up only afterwards, in SaveOptimalPlan.
  if (!path.isEmpty()) SaveOptimalPlan(path);
}

}  // namespace tresvane
