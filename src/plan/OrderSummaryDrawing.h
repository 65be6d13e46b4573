#pragma once

// What an order of several materials comes to, on paper or on screen: a heading with the order's
// name, its materials and its verdict; a table of each material's totals and their sum; and the
// shopping list, by material and stock row, with the bars on hand used, the bars to buy, their
// cost and the total to spend. Laid out as a column of blocks for a width on a paint device: a
// table's heading, then each of its rows, so pages break between rows and a page that goes on
// with a table shows its heading again.

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

#include "model/Order.h"
#include "model/OrderPlan.h"
#include "plan/CutListDrawing.h"
#include "report/ShoppingList.h"

class QPainter;
class QPaintDevice;

namespace tresvane {

// An order and its plan, as the pages and the window draw them.
struct OrderToDraw {
  Order order;
  OrderPlan plan;
  bool verdict = true;  // the heading says how good the plans are; a window says it above
};

class OrderSummaryDrawing {
 public:
  OrderSummaryDrawing(const OrderToDraw& order, const QPaintDevice& device, double width);

  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  double BlockHeight(int b) const;
  double Spacing() const { return Pt(2); }
  double TotalHeight() const;
  // The narrowest width at which every figure fits its column whole; names wrap at any width.
  double LeastWidth() const;
  // The table heading a row block belongs to, which a page that starts with the row repeats; -1
  // for the other blocks.
  int HeadingOf(int b) const;
  // A heading stays on the page of its first row.
  bool KeepWithNext(int b) const;
  void PaintBlock(QPainter& painter, int b, QPointF top_left) const;
  const ShoppingList& Shopping() const { return shopping_; }

 private:
  enum class Kind { Title, Heading, Row };
  struct Block {
    Kind kind = Kind::Row;
    int table = 0;        // 0: the totals, 1: the shopping list
    QStringList cells;    // of a row; of a heading, the column names
    QStringList lines;    // of the title; of a heading, its title
    bool strong = false;  // a row of sums
    double height = 0;
  };

  double Pt(double points) const { return points * dpi_ / 72.0; }
  double Line(const QFont& font) const;
  // Space above a table's heading.
  double HeadingGap() const { return Pt(8); }
  void AddTitle();
  void AddTotals();
  void AddShopping();
  void AddRow(int table, QStringList cells, bool strong = false);
  QStringList NameLines(const QString& name, const QFont& font, double width) const;
  double RowHeight(int table, const QStringList& cells, bool strong) const;
  QRectF Cell(int table, int column, double left, double top, double height) const;

  void PaintTitle(QPainter& painter, const Block& block, QPointF at) const;
  void PaintHeading(QPainter& painter, const Block& block, QPointF at) const;
  void PaintRow(QPainter& painter, const Block& block, QPointF at) const;

  OrderToDraw order_;
  ShoppingList shopping_;
  const QPaintDevice& device_;
  double dpi_;
  double width_;
  std::vector<Block> blocks_;
};

// The blocks on pages of the given height, each where it stands on its page.
std::vector<std::vector<PlacedBlock>> OrderSummaryPages(const OrderSummaryDrawing& drawing,
                                                        double height);

// The order's verdict in words: proven best for every material, the best found with the bound of
// the order when its materials share a method, or how many pieces are left uncut.
QString OrderVerdictText(const Order& order, const OrderPlan& plan);

}  // namespace tresvane
