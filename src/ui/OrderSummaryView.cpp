/*
 * Draws an order's summary in a widget whose height follows from its width. SetOrder stores the
 * order and drops the cached drawing; the size functions and paintEvent all go through DrawingFor,
 * which lays the order out again when the width differs from the last one asked for. Until an
 * order is set there is no drawing, so the height is 0 and nothing is painted.
 */
#include "ui/OrderSummaryView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui/PaperLook.h"

namespace tresvane {

namespace {

constexpr int Margin = 12;  // pixels around the drawing

}  // namespace

OrderSummaryView::OrderSummaryView(QWidget* parent) : QWidget(parent) {
  setObjectName("OrderSummaryView");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  LookLikePaper(*this);
}

void OrderSummaryView::SetOrder(const Order& order, const OrderPlan& plan) {
  order_ = OrderToDraw{order, plan, false};
  drawing_.reset();
  updateGeometry();
  update();
}

const OrderSummaryDrawing* OrderSummaryView::DrawingFor(int width) const {
  if (!order_) return nullptr;
  // One layout is kept, not one for each width: after sizeHint has asked for 600, painting at 500
  // lays the order out anew at 500 - 24 = 476. That frees the earlier drawing, so a pointer got
  // here must be used before another width is asked for.
  if (!drawing_ || drawing_width_ != width) {
    drawing_ = std::make_unique<OrderSummaryDrawing>(*order_, *this, width - 2 * Margin);
    drawing_width_ = width;
  }
  return drawing_.get();
}

int OrderSummaryView::heightForWidth(int width) const {
  const OrderSummaryDrawing* drawing = DrawingFor(width);
  return drawing ? static_cast<int>(std::ceil(drawing->TotalHeight())) + 2 * Margin : 0;
}

QSize OrderSummaryView::sizeHint() const { return {600, heightForWidth(600)}; }

QSize OrderSummaryView::minimumSizeHint() const {
  const OrderSummaryDrawing* drawing = DrawingFor(std::max(width(), 100));
  if (drawing == nullptr) return {0, 0};
  const int least = static_cast<int>(drawing->LeastWidth()) + 2 * Margin;
  return {least, heightForWidth(least)};
}

// Only the rows that reach into the strip asked for are painted.
void OrderSummaryView::paintEvent(QPaintEvent* event) {
  const OrderSummaryDrawing* drawing = DrawingFor(width());
  if (drawing == nullptr) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  double y = Margin;
  for (int b = 0; b < drawing->BlockCount(); ++b) {
    const double height = drawing->BlockHeight(b);
    if (y + height >= event->rect().top() && y <= event->rect().bottom()) {
      drawing->PaintBlock(painter, b, QPointF(Margin, y));
    }
    y += height + drawing->Spacing();
  }
}

}  // namespace tresvane
