#pragma once

// A plan that a window paints again and again: laid out once for each width it is shown at and
// painted by the strip that scrolling uncovers, so a plan of any size takes a frame at most. While
// the next plan is being worked out it holds none and says "Drawing…" instead of the last one.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

#include "model/Plan.h"
#include "plan/PlanDrawing.h"

class QPainter;
class QPaintDevice;

namespace tresvane {

class PlanPicture {
 public:
  explicit PlanPicture(const QPaintDevice& device) : device_(device) {}

  void SetFind(std::optional<SolvedFind> find, QString title);
  // A plan that is no Find of the main window, such as a job's.
  void SetPlan(PlanToDraw plan);
  // Lets the plan go until the next SetFind.
  void SetDrawing();
  bool IsDrawing() const { return drawing_note_; }
  const std::optional<SolvedFind>& Find() const { return find_; }
  // The plan drawn, as the job's plan it is drawn as; none while there is no plan.
  const std::optional<PlanToDraw>& Drawn() const { return drawn_; }
  const QString& Title() const { return title_; }

  // Height of the plan laid out for the width; of the note while there is none.
  double Height(double width) const;
  // The part of the plan, or the note, that reaches into `exposed`.
  void Paint(QPainter& painter, QPointF top_left, double width, const QRectF& exposed) const;

 private:
  const PlanDrawing& DrawingFor(double width) const;

  const QPaintDevice& device_;
  std::optional<SolvedFind> find_;
  std::optional<PlanToDraw> drawn_;
  QString title_;
  bool drawing_note_ = false;
  mutable std::optional<PlanDrawing> drawing_;  // for width_ at dpi_
  mutable double width_ = -1;
  mutable int dpi_ = 0;
};

}  // namespace tresvane
