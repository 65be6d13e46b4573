#pragma once

// The cutting plan drawn for the width a window gives it, as tall as the drawing, black on white
// as on paper: the main window's Find in the schedule's look, or a job's plan in the workshop's.

#include <QWidget>
#include <optional>
#include <string>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "plan/PlanPicture.h"

namespace tresvane {

class PlanView : public QWidget {
  Q_OBJECT

 public:
  explicit PlanView(QWidget* parent);
  // The plan to draw and the heading above it.
  void SetFind(std::optional<SolvedFind> find, QString title = "Cutting plan");
  const std::optional<SolvedFind>& Find() const { return picture_.Find(); }
  const QString& Title() const { return picture_.Title(); }
  // A job's plan under its verdict, which the heading does not say again; of a material of an
  // order, headed by the material's name.
  void SetPlan(const Job& job, const JobPlan& plan, const std::string& material = {});
  // The plan drawn, as the job's plan it is drawn as; none while there is no plan.
  const std::optional<PlanToDraw>& Drawn() const { return picture_.Drawn(); }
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

}  // namespace tresvane
