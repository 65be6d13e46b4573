#pragma once

// The line above the plan that says how far the greedy plan is from the best possible schedule,
// with a Stop button while the search runs, a switch that shows the optimal plan instead, and
// "Save as text…" for that plan. Shows what an OptimumRunner reports; it may outlive the runner,
// and then shows nothing.

#include <QPointer>
#include <QWidget>

#include "model/Plan.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tresvane {

class OptimumRunner;

class OptimumPanel : public QWidget {
  Q_OBJECT

 public:
  explicit OptimumPanel(OptimumRunner& runner, QWidget* parent = nullptr);

  // Shows the greedy plan again: the switch cleared, as each Find starts.
  void ShowGreedy();

  // The optimum's plan while the switch is on and a better plan is known, else nullptr: what the
  // report window draws, prints and saves in place of the greedy plan.
  const Plan* OptimalPlanShown() const;
  // Writes the shown optimal plan as a report in the layout of last.sol and says so in Said;
  // false, with the reason in the status line and in Said, when it cannot be written (a file
  // already there is then left alone).
  bool SaveOptimalPlan(const QString& path);

  QLabel* VerdictLine() const { return verdict_; }
  QPushButton* StopButton() const { return stop_; }
  QCheckBox* ShowSwitch() const { return switch_; }
  QPushButton* SaveButton() const { return save_; }

 signals:
  // The switch turned, or the plan it shows changed: the report window redraws.
  void ShownPlanChanged();
  // What a save did, for the status line of the window it stands in.
  void Said(const QString& note);

 private:
  void Update();
  void AskAndSave();

  QPointer<OptimumRunner> runner_;
  QLabel* verdict_ = nullptr;
  QPushButton* stop_ = nullptr;
  QCheckBox* switch_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace tresvane
