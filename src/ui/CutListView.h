#pragma once

// The operator's cut list of a plan on screen, the same drawing as on paper (CutListDrawing),
// scrolled; a message written in its place when there is no plan. Any window that shows a plan can
// hold one as a tab.

#include <QScrollArea>
#include <QString>
#include <memory>
#include <optional>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "report/CutList.h"

namespace tresvane {

class CutListDrawing;

class CutListView : public QScrollArea {
  Q_OBJECT

 public:
  explicit CutListView(QWidget* parent);
  ~CutListView() override;

  // The cut list of the plan; a redraw only when the plan or the job differs.
  void SetPlan(const Job& job, const JobPlan& plan);
  // No plan: the message instead.
  void Clear(const QString& message);
  bool HasPlan() const { return plan_.has_value(); }
  const Job& ShownJob() const { return job_; }
  const std::optional<JobPlan>& ShownPlan() const { return plan_; }
  const CutList& ShownList() const { return list_; }
  const QString& Message() const { return message_; }

 private:
  class Picture;
  Job job_;
  std::optional<JobPlan> plan_;
  CutList list_;  // of the plan, worked out once
  QString message_;
  Picture* picture_ = nullptr;
};

}  // namespace tresvane
