/*
 * Builds an order's summary as a column of blocks (title, totals table, shopping list) and paints
 * them or spreads them over pages. The constructor measures every block once with the paint
 * device's own font metrics and keeps its height. Painting breaks names into lines again with the
 * same fonts and column widths, so the drawn text fills the height that was measured.
 * OrderSummaryPages reads only heights and headings to decide which block stands where; PaintBlock
 * then draws one block at the given point. A change to a font, gap or padding must therefore reach
 * both the measuring and the painting side.
 */
#include "plan/OrderSummaryDrawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "plan/PlanDrawing.h"
#include "report/IsolatedName.h"

namespace tresvane {

namespace {

// Measuring and painting both take their fonts from these three functions, so a size changed here
// changes block heights and drawn text together.
QFont TitleFont() { return PlanFont(14); }
QFont SectionFont() { return PlanFont(10.5, true); }
QFont TextFont(bool bold = false) { return PlanFont(9, bold); }

const QColor Ink(20, 20, 20);
const QColor HeaderFill(232, 232, 232);
const QColor BandFill(246, 246, 246);

// The columns of each table as shares of the width; the first (and the shopping list's second)
// hold names and wrap, the others figures, aligned right.
constexpr double TotalsColumns[] = {0.22, 0.07, 0.11, 0.13, 0.11, 0.10, 0.13, 0.13};
// Each set of shares adds up to 1, in the order of the heading's cells. ColumnsOf hands out a bare
// pointer, so nothing checks the index: a new column needs a share here, a heading and a cell in
// every row of its table.
constexpr double ShoppingColumns[] = {0.23, 0.19, 0.09, 0.11, 0.11, 0.08, 0.09, 0.10};

// Table 0 is the totals; the shopping list is table 1.
const double* ColumnsOf(int table) { return table == 0 ? TotalsColumns : ShoppingColumns; }
bool IsName(int table, int column) { return column == 0 || (table == 1 && column == 1); }

QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Name(const std::string& name) { return QString::fromStdString(IsolatedName(name)); }

QString MaterialName(const Order& order, std::size_t m) {
  const std::string& name = order.materials[m].name;
  // The index counts from 0, so the first unnamed material reads "Material 1".
  return name.empty() ? QString("Material %1").arg(m + 1) : Name(name);
}

std::int64_t Sum(const std::vector<std::int64_t>& counts) {
  // The 64-bit start value sets the type the sum is kept in; a plain 0 would add up in int.
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

QString Pieces(std::int64_t n) { return QString("%1 piece%2").arg(n).arg(n == 1 ? "" : "s"); }

QString MethodWords(Method method) {
  return method == Method::A ? "Method A (least cost)" : "Method B (least length)";
}

// The method every material is solved by, or that they differ.
QString MethodsWords(const Order& order) {
  // Comparing each material with the first is enough to find a difference; with one material or
  // none the loop does not run.
  for (std::size_t m = 1; m < order.materials.size(); ++m) {
    if (MethodOf(order, m) != MethodOf(order, 0)) return "Method A or B as each material sets";
  }
  // Without materials there is no material 0 to ask, so the order's own method is named.
  return MethodWords(order.materials.empty() ? order.method : MethodOf(order, 0));
}

}  // namespace

QString OrderVerdictText(const Order& order, const OrderPlan& plan) {
  switch (OrderStatus(plan)) {
    case JobStatus::Proven:
      return plan.materials.size() == 1 ? "Proven best plan" : "Proven best plan of every material";
    case JobStatus::StockShort: {
      std::int64_t uncut = 0;
      QStringList short_of;
      // The plan gives the counts and the order the names, so the loop stops at the shorter of the
      // two. Uncut counts of {2, 1} for an unnamed first material and none for the second give "3
      // pieces left uncut (Material 1)".
      for (std::size_t m = 0; m < plan.materials.size() && m < order.materials.size(); ++m) {
        const std::int64_t n = Sum(plan.materials[m].uncut);
        uncut += n;
        if (n > 0) short_of << MaterialName(order, m);
      }
      return "Stock short: " + Pieces(uncut) + " left uncut (" + short_of.join(", ") + ")";
    }
    case JobStatus::BestFound:
      break;
  }
  const std::optional<double> bound = OrderLowerBound(order, plan);
  if (!bound) return "Best plans found; some materials are not proven best";
  // The order's method, not the single materials', decides whether the bound is worded and
  // formatted as money or as length.
  return QString("Best plans found; no plan of the order %1 less than %2")
      .arg(order.method == Method::A ? "costs" : "uses")
      .arg(order.method == Method::A ? MoneyText(*bound) : LengthText(*bound));
}

OrderSummaryDrawing::OrderSummaryDrawing(const OrderToDraw& order, const QPaintDevice& device,
                                         double width)
    : order_(order),
      shopping_(ShoppingListOf(order.order, order.plan)),
      device_(device),
      dpi_(device.logicalDpiY()),
      width_(width) {
  // These calls measure text, so device, resolution and width must be set before them. Their order
  // is the order of the blocks on paper. The device is used again when painting and must outlive
  // the drawing.
  AddTitle();
  AddTotals();
  AddShopping();
}

double OrderSummaryDrawing::Line(const QFont& font) const {
  return QFontMetricsF(font, &device_).lineSpacing();
}

double OrderSummaryDrawing::BlockHeight(int b) const {
  return blocks_[static_cast<std::size_t>(b)].height;
}

double OrderSummaryDrawing::TotalHeight() const {
  double height = 0;
  // A gap is added after every block and the last one taken off again: blocks of 10, 10 and 10
  // with a spacing of 2 give 34. No blocks give 0, not a negative gap.
  for (const Block& block : blocks_) height += block.height + Spacing();
  return blocks_.empty() ? 0 : height - Spacing();
}

double OrderSummaryDrawing::LeastWidth() const {
  double least = 0;
  for (const Block& block : blocks_) {
    const QFontMetricsF metrics(TextFont(block.strong || block.kind == Kind::Heading), &device_);
    const double* shares = ColumnsOf(block.table);
    for (int c = 0; c < block.cells.size(); ++c) {
      if (IsName(block.table, c)) continue;
      // Solves Cell's width for the whole drawing: a figure 54 wide with 6 of padding in a column
      // of share 0.10 needs a width of 600. Names are left out because they wrap, and headings are
      // measured bold, as they are painted.
      least = std::max(least, (metrics.horizontalAdvance(block.cells[c]) + Pt(6)) / shares[c]);
    }
  }
  return std::ceil(least);
}

int OrderSummaryDrawing::HeadingOf(int b) const {
  const Block& block = blocks_[static_cast<std::size_t>(b)];
  // Only rows have a heading to repeat; the title and the headings themselves give -1.
  if (block.kind != Kind::Row) return -1;
  for (int h = b; h >= 0; --h) {
    const Block& before = blocks_[static_cast<std::size_t>(h)];
    if (before.kind == Kind::Heading && before.table == block.table) return h;
  }
  return -1;
}

bool OrderSummaryDrawing::KeepWithNext(int b) const {
  return blocks_[static_cast<std::size_t>(b)].kind == Kind::Heading;
}

void OrderSummaryDrawing::AddTitle() {
  const Order& order = order_.order;
  Block title;
  title.kind = Kind::Title;
  title.lines << (order.name.empty() ? QString("Order") : Name(order.name));
  QString about = QString("%1 materials, each cut from its own stock").arg(order.materials.size());
  about += "  ·  " + MethodsWords(order);
  title.lines << about;
  if (order_.verdict) title.lines << OrderVerdictText(order, order_.plan);
  // One line in the title font, the remaining lines in the text font, then 8 points of space. Each
  // counts as a single line because PaintTitle shortens long text instead of wrapping it.
  title.height = Line(TitleFont()) + Line(TextFont()) * (title.lines.size() - 1) + Pt(8);
  blocks_.push_back(std::move(title));
}

void OrderSummaryDrawing::AddTotals() {
  Block heading;
  heading.kind = Kind::Heading;
  heading.lines << "Totals";
  heading.cells = {"Material", "Bars",  "Cost",     "Length used",
                   "Parts",    "Scrap", "Remnants", "Saw cuts"};
  // The gap and 1.3 section lines are the same sum PaintHeading uses to find where the column
  // headings begin; the two must change together.
  heading.height = HeadingGap() + Line(SectionFont()) * 1.3 + RowHeight(0, heading.cells, true);
  blocks_.push_back(std::move(heading));
  auto cells = [](QString name, std::int64_t bars, const JobTotals& t) {
    return QStringList{name,
                       QString::number(bars),
                       Text(MoneyText(t.cost)),
                       Text(ShortText(t.length_used)),
                       Text(ShortText(t.parts_length)),
                       Text(ShortText(t.scrap)),
                       Text(ShortText(t.remnant_length)),
                       Text(ShortText(t.saw_cuts))};
  };
  const OrderPlan& plan = order_.plan;
  std::int64_t bars = 0;
  for (std::size_t m = 0; m < plan.materials.size() && m < order_.order.materials.size(); ++m) {
    const JobPlan& p = plan.materials[m];
    bars += Sum(p.bars_used);
    AddRow(0, cells(MaterialName(order_.order, m), Sum(p.bars_used), p.totals));
  }
  // The bar count is summed from the rows above, while the other figures come from OrderTotals.
  AddRow(0, cells("Order", bars, OrderTotals(plan)), true);
}

void OrderSummaryDrawing::AddShopping() {
  Block heading;
  heading.kind = Kind::Heading;
  heading.table = 1;
  heading.lines << "Shopping list";
  heading.cells = {"Material",  "Stock",  "Length", "Bars used",
                   "From hand", "To buy", "Price",  "Cost"};
  heading.height = HeadingGap() + Line(SectionFont()) * 1.3 + RowHeight(1, heading.cells, true);
  blocks_.push_back(std::move(heading));
  for (const ShoppingLine& line : shopping_.lines) {
    // Stock without a label is named by its length, and a missing price prints as a dash, so it is
    // not mistaken for a price of zero.
    AddRow(1,
           {MaterialName(order_.order, line.material),
            line.stock_label.empty() ? Text(ShortText(line.length)) : Name(line.stock_label),
            Text(ShortText(line.length)), QString::number(line.used),
            QString::number(line.from_hand), QString::number(line.to_buy),
            line.price ? Text(MoneyText(*line.price)) : QString("–"), Text(MoneyText(line.cost))});
  }
  AddRow(1, {"Total to spend", "", "", "", "", "", "", Text(MoneyText(shopping_.total))}, true);
}

void OrderSummaryDrawing::AddRow(int table, QStringList cells, bool strong) {
  Block row;
  row.table = table;
  row.cells = std::move(cells);
  row.strong = strong;
  // Measured from row.cells, since the argument has been moved from by now.
  row.height = RowHeight(table, row.cells, strong);
  blocks_.push_back(std::move(row));
}

QRectF OrderSummaryDrawing::Cell(int table, int column, double left, double top,
                                 double height) const {
  const double* shares = ColumnsOf(table);
  double x = left;
  // At a width of 1000, column 2 of the totals starts after 0.22 + 0.07, at 290, and is 110 wide;
  // 3 points are then taken off on either side.
  for (int c = 0; c < column; ++c) x += width_ * shares[c];
  return QRectF(x + Pt(3), top, width_ * shares[column] - Pt(6), height);
}

// A name wraps within its column between words, and within a word only when it is too long.
QStringList OrderSummaryDrawing::NameLines(const QString& name, const QFont& font,
                                           double width) const {
  QTextLayout layout(name, font, &device_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the line's start and length are read, as it decides where the
    // text breaks.
    line.setLineWidth(width);
    lines << name.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Figures stay on a line; the row is as tall as its longest name.
double OrderSummaryDrawing::RowHeight(int table, const QStringList& cells, bool strong) const {
  const QFont font = TextFont(strong);
  std::int64_t lines = 1;
  for (int c = 0; c < cells.size(); ++c) {
    if (!IsName(table, c)) continue;
    // Only the cell's width matters here, so its position and height are dummies.
    lines = std::max<std::int64_t>(
        lines, NameLines(cells[c], font, Cell(table, c, 0, 0, 1).width()).size());
  }
  // The 4 points are the 2 above and 2 below the text that PaintRow leaves.
  return Line(font) * static_cast<double>(lines) + Pt(4);
}

void OrderSummaryDrawing::PaintBlock(QPainter& painter, int b, QPointF top_left) const {
  const Block& block = blocks_[static_cast<std::size_t>(b)];
  // Saved and restored so that the pens and fonts set for one block do not carry over to the next
  // or to the caller.
  painter.save();
  painter.setPen(Ink);
  switch (block.kind) {
    case Kind::Title:
      PaintTitle(painter, block, top_left);
      break;
    case Kind::Heading:
      PaintHeading(painter, block, top_left);
      break;
    case Kind::Row:
      PaintRow(painter, block, top_left);
      break;
  }
  painter.restore();
}

void OrderSummaryDrawing::PaintTitle(QPainter& painter, const Block& block, QPointF at) const {
  painter.setFont(TitleFont());
  const QFontMetricsF title(TitleFont(), &device_);
  painter.drawText(QRectF(at.x(), at.y(), width_, Line(TitleFont())), Qt::AlignLeft,
                   title.elidedText(block.lines.front(), Qt::ElideRight, width_));
  double y = at.y() + Line(TitleFont());
  painter.setFont(TextFont());
  const QFontMetricsF text(TextFont(), &device_);
  for (int i = 1; i < block.lines.size(); ++i) {
    painter.drawText(QRectF(at.x(), y, width_, Line(TextFont())), Qt::AlignLeft,
                     text.elidedText(block.lines[i], Qt::ElideRight, width_));
    y += Line(TextFont());
  }
}

void OrderSummaryDrawing::PaintHeading(QPainter& painter, const Block& block, QPointF at) const {
  painter.setFont(SectionFont());
  const double title = HeadingGap() + Line(SectionFont()) * 1.3;
  painter.drawText(QRectF(at.x(), at.y() + HeadingGap(), width_, title - HeadingGap()),
                   Qt::AlignLeft | Qt::AlignVCenter, block.lines.front());
  // The copy is made bold to match how the heading's height was measured. It stays a Heading, so
  // PaintRow draws no rule above it.
  Block header = block;
  header.strong = true;
  const QPointF below(at.x(), at.y() + title);
  painter.fillRect(QRectF(below, QSizeF(width_, block.height - title)), HeaderFill);
  PaintRow(painter, header, below);
}

void OrderSummaryDrawing::PaintRow(QPainter& painter, const Block& block, QPointF at) const {
  const QFont font = TextFont(block.strong);
  painter.setFont(font);
  const QFontMetricsF metrics(font, &device_);
  // Only the closing total rows get a rule above them.
  if (block.strong && block.kind == Kind::Row) {
    painter.setPen(QPen(Ink, Pt(0.6)));
    painter.drawLine(QPointF(at.x(), at.y()), QPointF(at.x() + width_, at.y()));
  }
  for (int c = 0; c < block.cells.size(); ++c) {
    const QRectF cell = Cell(block.table, c, at.x(), at.y() + Pt(2), block.height - Pt(4));
    if (IsName(block.table, c)) {
      double y = cell.top();
      // Same font and width as in RowHeight, so the same number of lines comes out.
      for (const QString& line : NameLines(block.cells[c], font, cell.width())) {
        painter.drawText(QRectF(cell.left(), y, cell.width(), Line(font)),
                         Qt::AlignLeft | Qt::AlignTop, line);
        y += Line(font);
      }
    } else {
      // Figures are shortened only when the drawing is narrower than LeastWidth.
      painter.drawText(cell, Qt::AlignRight | Qt::AlignTop,
                       metrics.elidedText(block.cells[c], Qt::ElideRight, cell.width()));
    }
  }
}

std::vector<std::vector<PlacedBlock>> OrderSummaryPages(const OrderSummaryDrawing& drawing,
                                                        double height) {
  // Starting with one page means a drawing without blocks still gives a single empty page.
  std::vector<std::vector<PlacedBlock>> pages(1);
  double y = 0;
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    double needed = drawing.BlockHeight(b);
    if (drawing.KeepWithNext(b) && b + 1 < drawing.BlockCount()) {
      // A heading moves on together with its first row: at y 70 on a page of 100, a heading of 20,
      // a gap of 5 and a row of 10 would end at 105, so both go to the next page.
      needed += drawing.Spacing() + drawing.BlockHeight(b + 1);
    }
    // The test for y above 0 keeps a block taller than the page from leaving an empty page before
    // it.
    if (y > 0 && y + needed > height) {
      pages.emplace_back();
      y = 0;
      if (const int heading = drawing.HeadingOf(b); heading >= 0) {
        // The heading's index is placed a second time, so one block can appear on several pages.
        pages.back().push_back({heading, y});
        y += drawing.BlockHeight(heading) + drawing.Spacing();
      }
    }
    pages.back().push_back({b, y});
    y += drawing.BlockHeight(b) + drawing.Spacing();
  }
  return pages;
}

}  // namespace tresvane
