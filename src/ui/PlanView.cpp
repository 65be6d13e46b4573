/*
 * Shows a PlanPicture in a widget whose height follows from its width. The setters hand the
 * picture its new content and tell the layout that the size may have changed. heightForWidth and
 * paintEvent both give the picture the same inner width, the widget's less a margin on either
 * side, so the drawing fits the height reserved for it.
 */
#include "ui/PlanView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "plan/PlanDrawing.h"
#include "ui/PaperLook.h"

namespace tresvane {

namespace {

constexpr int PlanMargin = 12;  // pixels around the drawing

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
  setObjectName("PlanView");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  LookLikePaper(*this);
}

void PlanView::SetFind(std::optional<SolvedFind> find, QString title) {
  picture_.SetFind(std::move(find), std::move(title));
  updateGeometry();
  update();
}

void PlanView::SetPlan(const Job& job, const JobPlan& plan, const std::string& material) {
  picture_.SetPlan({job, plan, WorkshopLook(job, plan, PlanHeading::WithoutVerdict, material)});
  updateGeometry();
  update();
}

void PlanView::ShowDrawingNote() {
  picture_.SetDrawing();
  updateGeometry();
}

int PlanView::heightForWidth(int width) const {
  const double height = picture_.Height(width - 2 * PlanMargin);
  // Rounded up so that the last row is not cut: a picture 300.2 high takes 301 + 24 = 325 pixels.
  // Without a picture the margins are dropped too.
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

}  // namespace tresvane
