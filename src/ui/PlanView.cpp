#include "ui/PlanView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "plan/PlanDrawing.h"
#include "ui/PaperLook.h"

namespace tresvane {

namespace {

constexpr int PlanMargin = 12;  // pixels around the drawing

// As tall as the drawing at the width it is given; for paper, black on white in a dark palette too.
void LookLikeAPlan(QWidget& view, const char* name) {
  view.setObjectName(name);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  view.setSizePolicy(policy);
  LookLikePaper(view);
}

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) { LookLikeAPlan(*this, "PlanView"); }

void PlanView::SetFind(std::optional<SolvedFind> find, QString title) {
  picture_.SetFind(std::move(find), std::move(title));
  updateGeometry();
  update();
}

void PlanView::ShowDrawingNote() {
  picture_.SetDrawing();
  updateGeometry();
}

int PlanView::heightForWidth(int width) const {
  const double height = picture_.Height(width - 2 * PlanMargin);
  return height > 0 ? static_cast<int>(std::ceil(height)) + 2 * PlanMargin : 0;
}

QSize PlanView::sizeHint() const { return {600, heightForWidth(600)}; }

// Only the strip asked for is painted; the note stands at the top of what is seen.
void PlanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const double top = picture_.IsDrawing() ? visibleRegion().boundingRect().top() : 0;
  picture_.Paint(painter, QPointF(PlanMargin, top + PlanMargin), width() - 2 * PlanMargin,
                 QRectF(event->rect()));
}

JobPlanView::JobPlanView(QWidget* parent) : QWidget(parent) { LookLikeAPlan(*this, "JobPlanView"); }

JobPlanView::~JobPlanView() = default;

void JobPlanView::SetPlan(const Job& job, const JobPlan& plan) {
  job_ = job;
  plan_ = plan;
  drawing_.reset();
  drawn_width_ = -1;
  updateGeometry();
  update();
}

const PlanDrawing& JobPlanView::DrawingFor(int width) const {
  if (!drawing_ || drawn_width_ != width) {
    // The verdict stands above the drawing: its heading need not say it again.
    drawing_ = std::make_unique<PlanDrawing>(job_, plan_,
                                             WorkshopLook(job_, plan_, PlanHeading::WithoutVerdict),
                                             *this, std::max(width, 100));
    drawn_width_ = width;
  }
  return *drawing_;
}

int JobPlanView::heightForWidth(int width) const {
  if (plan_.steps.empty() && plan_.uncut.empty()) return 0;
  const PlanDrawing& drawing = DrawingFor(width - 2 * PlanMargin);
  double height = 0;
  for (int b = 0; b < drawing.BlockCount(); ++b)
    height += drawing.BlockHeight(b) + drawing.Spacing();
  return static_cast<int>(std::ceil(height)) + 2 * PlanMargin;
}

void JobPlanView::paintEvent(QPaintEvent* event) {
  if (plan_.steps.empty() && plan_.uncut.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PlanDrawing& drawing = DrawingFor(width() - 2 * PlanMargin);
  double y = PlanMargin;
  const QRect strip = event->rect();
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    const double h = drawing.BlockHeight(b);
    if (y + h >= strip.top() && y <= strip.bottom()) {
      drawing.PaintBlock(painter, b, QPointF(PlanMargin, y));
    }
    y += h + drawing.Spacing();
  }
}

}  // namespace tresvane
