#pragma once

// What an order of materials comes to, drawn for the width a window gives it as on paper
// (OrderSummaryDrawing): its totals by material and the shopping list.

#include <QWidget>
#include <memory>
#include <optional>

#include "plan/OrderSummaryDrawing.h"

namespace tresvane {

class OrderSummaryView : public QWidget {
  Q_OBJECT

 public:
  explicit OrderSummaryView(QWidget* parent);
  // The order to draw, its verdict left to the window above it.
  void SetOrder(const Order& order, const OrderPlan& plan);
  const std::optional<OrderToDraw>& Drawn() const { return order_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // Wide enough for every figure whole: a narrower window scrolls rather than cut one.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The drawing laid out for a width, kept while the order and the width stay: the layout asks
  // for the height again and again.
  const OrderSummaryDrawing* DrawingFor(int width) const;

  std::optional<OrderToDraw> order_;
  mutable std::unique_ptr<OrderSummaryDrawing> drawing_;
  mutable int drawing_width_ = -1;
};

}  // namespace tresvane
