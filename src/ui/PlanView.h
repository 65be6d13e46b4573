#pragma once

// The cutting plan drawn for the width a window gives it, as tall as the drawing, black on white
// as on paper: the main window's Find (PlanView) or a job's plan (JobPlanView).

#include <QWidget>
#include <memory>
#include <optional>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "plan/PlanPicture.h"

namespace tresvane {

class PlanDrawing;

class PlanView : public QWidget {
  Q_OBJECT

 public:
  explicit PlanView(QWidget* parent);
  // The plan to draw and the heading above it.
  void SetFind(std::optional<SolvedFind> find, QString title = "Cutting plan");
  const std::optional<SolvedFind>& Find() const { return picture_.Find(); }
  const QString& Title() const { return picture_.Title(); }
  // No plan, and "Drawing…" in its place once painted: a Find that holds the thread begins.
  void ShowDrawingNote();
  bool ShowsDrawingNote() const { return picture_.IsDrawing(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlanPicture picture_{*this};
};

class JobPlanView : public QWidget {
  Q_OBJECT

 public:
  explicit JobPlanView(QWidget* parent);
  ~JobPlanView() override;
  void SetPlan(const Job& job, const JobPlan& plan);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }
  // The drawing as the view paints it at the width.
  const PlanDrawing& DrawingFor(int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Job job_;
  JobPlan plan_;
  mutable std::unique_ptr<PlanDrawing> drawing_;
  mutable int drawn_width_ = -1;
};

}  // namespace tresvane
