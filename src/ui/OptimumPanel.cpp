#include "ui/OptimumPanel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
  localtime_r(&now, &local);
  return local;
}

}  // namespace

OptimumPanel::OptimumPanel(OptimumRunner& runner, QWidget* parent)
    : QWidget(parent), runner_(runner) {
  setObjectName(QStringLiteral("optimumPanel"));
  // The line in words above its controls, so a long verdict wraps instead of widening the plan.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* controls = new QHBoxLayout;
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("optimumVerdict"));
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  verdict_->setWordWrap(true);
  stop_ = new QPushButton(tr("Stop"), this);
  stop_->setObjectName(QStringLiteral("optimumStop"));
  switch_ = new QCheckBox(tr("Show the best possible schedule"), this);
  switch_->setObjectName(QStringLiteral("optimumSwitch"));
  save_ = new QPushButton(tr("Save as text\u2026"), this);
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

  connect(stop_, &QPushButton::clicked, this, [this] { runner_.Stop(); });
  connect(switch_, &QCheckBox::toggled, this, [this] {
    Update();
    emit ShownPlanChanged();
  });
  connect(save_, &QPushButton::clicked, this, &OptimumPanel::AskAndSave);
  for (auto signal :
       {&OptimumRunner::Started, &OptimumRunner::Finished, &OptimumRunner::Cancelled}) {
    connect(&runner_, signal, this, [this] {
      Update();
      emit ShownPlanChanged();
    });
  }
  Update();
}

const Plan* OptimumPanel::OptimalPlanShown() const {
  const auto& result = runner_.Result();
  const auto& subject = runner_.Subject();
  if (!switch_->isChecked() || !result || !subject) return nullptr;
  if (result->plan.steps == subject->plan.steps) return nullptr;  // the greedy plan is the best
  return &result->plan;
}

void OptimumPanel::Update() {
  const auto& result = runner_.Result();
  const auto& subject = runner_.Subject();
  const bool better = result && subject && result->plan.steps != subject->plan.steps;
  stop_->setVisible(runner_.Running());
  switch_->setVisible(better);
  save_->setVisible(better);
  save_->setEnabled(better && switch_->isChecked());
  if (runner_.Running()) {
    verdict_->setText(tr("Looking for the best possible schedule\u2026"));
  } else if (result && subject) {
    verdict_->setText(QString::fromStdString(
        WindowVerdict(subject->problem, subject->plan.method, subject->plan, *result)));
  } else {
    verdict_->clear();
  }
}

bool OptimumPanel::SaveOptimalPlan(const QString& path) {
  const Plan* plan = OptimalPlanShown();
  if (plan == nullptr || !runner_.Subject()) return false;
  PlanReportSettings settings;
  settings.waste_summary = State.WasteSummaryOn;
  settings.reference = State.ReferenceOn;
  settings.now = LocalNow();
  const auto lines = PlanReportLines(runner_.Subject()->problem, *plan, settings);
  const FileOutcome written = WritePlanReport(path.toStdString(), lines);
  if (written) return true;
  // As Save as PDF does: the status line says so, and a file already there stays as it was.
  const std::string name = std::filesystem::path(path.toStdString()).filename().string();
  ShowProblemMessage(CannotWriteMessage(name, written.reason));
  return false;
}

void OptimumPanel::AskAndSave() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save the best possible schedule"),
                                                    QStringLiteral("best.sol"),
                                                    tr("Text files (*.sol *.txt);;All files (*)"));
  if (!path.isEmpty()) SaveOptimalPlan(path);
}

}  // namespace tresvane
