/*
 * Shows a plan, a one-line note or nothing, at whatever width the caller gives. The setters only
 * store what to show; the first Height or Paint after them lays the plan out, and later calls
 * reuse that layout while width and screen density stay the same.
 */
#include "plan/PlanPicture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <utility>

namespace tresvane {

namespace {

const char* const DrawingNote = "Drawing…";
constexpr double NotePoints = 11;

}  // namespace

void PlanPicture::SetFind(std::optional<SolvedFind> find, QString title) {
  find_ = std::move(find);
  title_ = std::move(title);
  drawn_.reset();
  if (find_) drawn_ = ScheduleToDraw(find_->problem, find_->plan, title_.toStdString());
  drawing_note_ = false;
  drawing_.reset();
  width_ = -1;
}

void PlanPicture::SetPlan(PlanToDraw plan) {
  // Must come before the assignment, since it empties drawn_ along with the old layout and note.
  SetFind(std::nullopt, QString());
  drawn_ = std::move(plan);
}

void PlanPicture::SetDrawing() {
  SetFind(std::nullopt, title_);
  drawing_note_ = true;
}

// Needs drawn_ to be set, which both callers check first. Height(400) then Paint at 400 share one
// layout; a call at 500 replaces it and ends earlier references.
const PlanDrawing& PlanPicture::DrawingFor(double width) const {
  // Laid out again for another width, or when the window went to a screen of another density.
  if (!drawing_ || width != width_ || device_.logicalDpiY() != dpi_) {
    drawing_.reset();
    drawing_.emplace(*drawn_, device_, width);
    width_ = width;
    dpi_ = device_.logicalDpiY();
  }
  return *drawing_;
}

double PlanPicture::Height(double width) const {
  if (drawn_) return DrawingFor(width).Height();
  if (drawing_note_) return QFontMetricsF(PlanFont(NotePoints), &device_).lineSpacing();
  return 0;
}

void PlanPicture::Paint(QPainter& painter, QPointF top_left, double width,
                        const QRectF& exposed) const {
  if (drawn_) {
    DrawingFor(width).Paint(painter, top_left, exposed);
    return;
  }
  if (!drawing_note_) return;
  const QFont font = PlanFont(NotePoints);
  painter.setFont(font);
  // The same line height as Height reports for the note.
  painter.drawText(QRectF(top_left, QSizeF(width, QFontMetricsF(font, &device_).lineSpacing())),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(DrawingNote));
}

}  // namespace tresvane
