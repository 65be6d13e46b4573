/*
 * Measures and paints a cut list as a stack of blocks: block 0 is the heading and block b is group
 * b - 1. Construction takes a cut list or derives one from the plan, then stores the height of
 * each block. Painting steps down by the same line heights and row counts as the measuring, so a
 * change to one needs the same change in the other, or blocks overlap or leave gaps. The page
 * split works from those heights alone: it places whole blocks where they fit and divides other
 * groups into ranges of table rows, which can be painted one range at a time.
 */
#include "plan/CutListDrawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "plan/PlanDrawing.h"
#include "report/IsolatedName.h"

namespace tresvane {

namespace {

// Measuring and painting both take their fonts from these three, so a changed size moves the
// heights and the text together.
QFont TitleFont() { return PlanFont(13, true); }
QFont GroupFont() { return PlanFont(10, true); }
QFont TextFont() { return PlanFont(9); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A name as a run of its own, so that it cannot reorder the figures beside it.
QString Name(const std::string& name) { return QString::fromStdString(IsolatedName(name)); }

// The plural is a plain "s" for every number but 1: "0 cuts", "1 cut", "2 cuts". A word with
// another plural does not work here.
QString Counted(std::int64_t n, const char* what) {
  return QString("%1 %2%3").arg(n).arg(what).arg(n == 1 ? "" : "s");
}

// The table's columns as shares of the width: piece, name, length, from, to, cut at.
constexpr double Columns[] = {0.06, 0.40, 0.13, 0.13, 0.13, 0.15};

}  // namespace

CutListDrawing::CutListDrawing(const Job& job, const JobPlan& plan, const QPaintDevice& device,
                               double width, const std::string& material)
    : CutListDrawing(job, CutListOf(job, plan), device, width, material) {}

CutListDrawing::CutListDrawing(const Job& job, CutList list, const QPaintDevice& device,
                               double width, const std::string& material)
    : job_(job),
      list_(std::move(list)),
      material_(material),
      device_(device),
      dpi_(device.logicalDpiY()),
      width_(width) {
  // The heights come last because they are computed from the list, the names, the device and the
  // width set above. Entry 0 is the heading and entry g + 1 is group g, the numbering that
  // painting and paging use.
  heights_.push_back(Line(TitleFont()) +
                     Line(TextFont()) * static_cast<double>(HeadingLines().size()) + HowToHeight());
  for (std::size_t g = 0; g < list_.groups.size(); ++g) heights_.push_back(GroupHeight(g));
}

// Measured against the target device, as the same font has other metrics at another resolution.
double CutListDrawing::Line(const QFont& font) const {
  return QFontMetricsF(font, &device_).lineSpacing();
}

double CutListDrawing::TotalHeight() const {
  double height = 0;
  // Each block brings a space after it and the last one's is taken off again: three blocks have
  // two spaces between them.
  for (const double h : heights_) height += h + Spacing();
  return heights_.empty() ? 0 : height - Spacing();
}

// The number of lines varies with the names that are set, so both the stored heading height and
// the painting ask this method instead of assuming a count.
QStringList CutListDrawing::HeadingLines() const {
  QStringList lines;
  std::int64_t bars = 0;
  for (const CutGroup& group : list_.groups) bars += group.bars;
  const QString figures = Counted(static_cast<std::int64_t>(list_.groups.size()), "group") + ", " +
                          Counted(bars, "bar") + ", " + Counted(list_.cuts, "cut") + ", " +
                          Counted(list_.stop_settings, "stop setting");
  QString figures_note;
  // Said only where the order of the list saves something: 14 settings in the plan's order and 10
  // here give "4 fewer".
  if (list_.plan_order_settings > list_.stop_settings) {
    figures_note = QString(" (%1 fewer than in the plan's order)")
                       .arg(list_.plan_order_settings - list_.stop_settings);
  }
  QStringList names;
  if (!material_.empty()) names << "Material " + Name(material_);
  if (!job_.name.empty()) names << Name(job_.name);
  if (!names.isEmpty()) lines << names.join("  ·  ");
  lines << figures + figures_note;
  return lines;
}

QString CutListDrawing::HowTo() const {
  QString text =
      "Set the stop to each length in turn and cut it from every bar of the group; a group that "
      "starts at the length the one before ended with keeps the stop where it stands. Positions "
      "are from the bar's start; \u201ccut at\u201d is where the next piece starts";
  if (job_.saw_cut > Length(0)) {
    text += ", past the saw cut of " + Text(ShortText(job_.saw_cut));
  }
  return text + ". Tick a bar's box when it is cut.";
}

double CutListDrawing::HowToHeight() const {
  const QFontMetricsF metrics(TextFont(), &device_);
  // The rectangle is far taller than the text needs, so only the width limits it. Width and word
  // wrap must match those in PaintHeading, or the text is painted with other line breaks than were
  // measured.
  return metrics.boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, HowTo()).height();
}

QString CutListDrawing::GroupTitle(std::size_t g) const {
  const CutGroup& group = list_.groups[g];
  const StockRow& row = job_.stock.at(static_cast<std::size_t>(group.stock));
  QString stock = row.name.empty() ? Text(StockLabel(job_, group.stock)) : Name(row.name);
  if (!row.name.empty()) stock += ", " + Text(ShortText(group.length));
  if (!material_.empty()) stock = Name(material_) + "  ·  " + stock;
  return QString("G%1  ·  %2  ×  %3  ·  %4 a bar, %5 in all")
      .arg(g + 1)
      .arg(stock)
      .arg(group.bars)
      .arg(Counted(group.cuts, "cut"))
      .arg(static_cast<std::int64_t>(group.cuts) * group.bars);
}

// As many boxes as fit whole at 30 points each: a width of 12.5 boxes gives 12. It is at least 1
// however narrow the drawing, since callers divide by it.
int CutListDrawing::BoxesPerLine() const {
  const double box = Pt(30);
  return std::max(1, static_cast<int>(width_ / box));
}

// The start trim, where there is one, takes a row of its own before the pieces. The heading has no
// table and so no rows.
int CutListDrawing::TableRows(int b) const {
  if (b <= 0) return 0;
  const CutGroup& group = list_.groups[static_cast<std::size_t>(b - 1)];
  return (group.trim > 0 ? 1 : 0) + static_cast<int>(group.pieces.size());
}

// The height of `count` table rows of a group from row `first` on, with the title and column
// header that every part repeats. It must add up to the steps PaintBlockLines takes down the page.
// `b` must be a group's block, not the heading.
double CutListDrawing::PartHeight(int b, int first, int count) const {
  const CutGroup& group = list_.groups[static_cast<std::size_t>(b - 1)];
  const double row = Line(TextFont()) * 1.15;
  double height = Line(GroupFont()) * 1.3 + row * (1 + count);
  // Only the part that reaches the last row carries the offcut line and the boxes, so one more row
  // can add much more than a row's height.
  if (first + count >= TableRows(b)) {
    // Rounded up to whole lines: 25 bars at 12 boxes a line give (25 + 11) / 12 = 3.
    const std::int64_t lines = (group.bars + BoxesPerLine() - 1) / BoxesPerLine();
    height += row + Pt(4) + Line(TextFont()) * 1.3 * lines;
  }
  return height;
}

double CutListDrawing::GroupHeight(std::size_t g) const {
  const int b = static_cast<int>(g) + 1;
  return PartHeight(b, 0, TableRows(b));
}

void CutListDrawing::PaintBlock(QPainter& painter, int b, QPointF top_left) const {
  if (b == 0) return PaintHeading(painter, top_left);
  PaintGroup(painter, static_cast<std::size_t>(b - 1), top_left);
}

void CutListDrawing::PaintHeading(QPainter& painter, QPointF at) const {
  painter.setPen(QColor(20, 20, 20));
  painter.setFont(TitleFont());
  painter.drawText(QRectF(at.x(), at.y(), width_, Line(TitleFont())), Qt::AlignLeft, "Cut list");
  double y = at.y() + Line(TitleFont());
  painter.setFont(TextFont());
  for (const QString& line : HeadingLines()) {
    painter.drawText(QRectF(at.x(), y, width_, Line(TextFont())), Qt::AlignLeft, line);
    y += Line(TextFont());
  }
  painter.drawText(QRectF(at.x(), y, width_, HowToHeight()), Qt::AlignLeft | Qt::TextWordWrap,
                   HowTo());
}

void CutListDrawing::PaintGroup(QPainter& painter, std::size_t g, QPointF at) const {
  const int b = static_cast<int>(g) + 1;
  PaintBlockLines(painter, b, 0, TableRows(b), at);
}

// Paints rows `first` to `first + count - 1` of a group's table under its title. Pen, font and
// brush are changed on the way, so both ways out must restore the painter.
void CutListDrawing::PaintBlockLines(QPainter& painter, int b, int first, int count,
                                     QPointF at) const {
  const CutGroup& group = list_.groups[static_cast<std::size_t>(b - 1)];
  const double row = Line(TextFont()) * 1.15;
  painter.save();
  painter.setPen(QColor(20, 20, 20));
  painter.setFont(GroupFont());
  const QFontMetricsF group_metrics(GroupFont(), &device_);
  const QString title = GroupTitle(static_cast<std::size_t>(b - 1));
  // A later part of a split group says so. The title is shortened by the width of that note first,
  // so that a long stock name cannot push the note off the line.
  painter.drawText(QRectF(at.x(), at.y(), width_, Line(GroupFont())), Qt::AlignLeft,
                   first > 0 ? group_metrics.elidedText(
                                   title, Qt::ElideRight,
                                   width_ - group_metrics.horizontalAdvance(" (continued)")) +
                                   " (continued)"
                             : group_metrics.elidedText(title, Qt::ElideRight, width_));
  double y = at.y() + Line(GroupFont()) * 1.3;

  // One row of the table: its cells left to right, numbers aligned right.
  const QFontMetricsF metrics(TextFont(), &device_);
  // Each call also moves `y` down one row, so the calls must come in table order, and a row's
  // background must be filled before its call.
  auto cells = [&](const QStringList& texts, bool header) {
    double x = at.x();
    QFont font = TextFont();
    font.setBold(header);
    painter.setFont(font);
    for (int c = 0; c < texts.size(); ++c) {
      const double w = width_ * Columns[c];
      const Qt::Alignment align = c == 1 ? Qt::AlignLeft : Qt::AlignRight;
      const QRectF cell(x + Pt(3), y, w - Pt(6), row);
      painter.drawText(cell, align | Qt::AlignVCenter,
                       metrics.elidedText(texts[c], Qt::ElideRight, cell.width()));
      x += w;
    }
    y += row;
  };
  painter.fillRect(QRectF(at.x(), y, width_, row), QColor(232, 232, 232));
  cells({"#", "Piece", "Length", "From", "To", "Cut at"}, true);
  const int trim_rows = group.trim > Length(0) ? 1 : 0;
  const int end = std::min(first + count, TableRows(b));
  if (trim_rows > 0 && first == 0) {
    cells({"", "Trim", Text(ShortText(group.trim)), "0", Text(ShortText(group.trim)), ""}, false);
  }
  // Table rows become piece indices by leaving out the trim row: with a trim, row 4 is piece index
  // 3, numbered 4 in the table. A part that starts at row 0 skips to row 1, as the trim is already
  // painted.
  for (int r = std::max(first, trim_rows); r < end; ++r) {
    const auto p = static_cast<std::size_t>(r - trim_rows);
    const CutPiece& piece = group.pieces[p];
    if (p % 2 == 1) painter.fillRect(QRectF(at.x(), y, width_, row), QColor(246, 246, 246));
    // Never past the bar's end: on a bar of 6000 with a saw cut of 3, a piece ending at 5998 gives
    // 6000, not 6001. A piece that ends with the bar has no next position, so its cell stays
    // empty.
    const QString cut = piece.end < group.length
                            ? Text(ShortText(std::min(piece.end + job_.saw_cut, group.length)))
                            : "";
    const std::string& name = job_.parts[piece.part].name;
    cells({QString::number(p + 1), name.empty() ? Text(PartLabel(job_, piece.part)) : Name(name),
           Text(ShortText(piece.end - piece.start)), Text(ShortText(piece.start)),
           Text(ShortText(piece.end)), cut},
          false);
  }
  if (end < TableRows(b)) {
    painter.restore();
    return;  // the offcut and the boxes follow with the last rows
  }
  QString offcut = "No offcut";
  if (group.offcut > Length(0)) {
    offcut = "Offcut " + Text(ShortText(group.offcut)) +
             (group.remnant ? ": a remnant to keep, label it" : ": scrap");
  }
  painter.setFont(TextFont());
  painter.drawText(QRectF(at.x() + Pt(3), y, width_, row), Qt::AlignLeft | Qt::AlignVCenter,
                   offcut);
  y += row + Pt(4);

  // A box to tick for each bar, numbered.
  const double box = Pt(8), step = width_ / BoxesPerLine(), line = Line(TextFont()) * 1.3;
  painter.setPen(QPen(QColor(40, 40, 40), Pt(0.6)));
  painter.setBrush(Qt::NoBrush);
  for (std::int64_t bar = 0; bar < group.bars; ++bar) {
    // Boxes fill line by line: at 12 a line, index 13 stands in column 1 of the second line and is
    // numbered 14.
    const int column = static_cast<int>(bar % BoxesPerLine());
    const double top = y + line * (bar / BoxesPerLine());
    const double left = at.x() + column * step;
    painter.drawRect(QRectF(left, top + (line - box) / 2, box, box));
    painter.drawText(QRectF(left + box + Pt(2), top, step - box - Pt(2), line),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(bar + 1));
  }
  painter.restore();
}

namespace {

// A group split over pages keeps at least this many rows of its table on a page.
constexpr int LeastRowsTogether = 3;

}  // namespace

// Places the blocks down pages of the given height, each with its top measured from its page's
// start. A group moves whole to a new page if it fits there, unless that would leave the heading
// alone; otherwise its rows are divided.
std::vector<std::vector<PlacedBlock>> CutListPages(const CutListDrawing& drawing, double height) {
  std::vector<std::vector<PlacedBlock>> pages(1);
  double y = 0;
  auto new_page = [&] {
    pages.emplace_back();
    y = 0;
  };
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    const double whole = drawing.BlockHeight(b);
    const bool heading_alone = pages.back().size() == 1 && pages.back().front().block == 0;
    if (y + whole <= height || b == 0 || (whole <= height && !heading_alone)) {
      // Nothing is gained by a new page when this one is still empty, so a heading taller than the
      // page stays on it.
      if (y > 0 && y + whole > height) new_page();
      pages.back().push_back({b, y});
      y += whole + drawing.Spacing();
      continue;
    }
    // Too long for what is left and for a page of its own, or the heading would stand alone:
    // as many rows on each page as fit, the offcut and the boxes with the last.
    const int rows = drawing.TableRows(b);
    for (int first = 0; first < rows;) {
      if (y + drawing.PartHeight(b, first, rows - first) <= height) {
        pages.back().push_back({b, y, first, rows - first});
        y += drawing.PartHeight(b, first, rows - first) + drawing.Spacing();
        break;
      }
      // Stops short of the last row, because all the remaining rows together, with the offcut and
      // boxes, were just found not to fit.
      int fit = 0;
      while (first + fit + 1 < rows && y + drawing.PartHeight(b, first, fit + 1) <= height) ++fit;
      // Too few rows fit under what is already here, so the group starts on a fresh page. There
      // `y` is 0, so this cannot repeat without placing rows.
      if (fit < LeastRowsTogether && y > 0) {
        new_page();
        continue;
      }
      // The rows after the page go with a few of the table's rows, not alone.
      const int left = rows - first;
      // With 10 rows left and 9 fitting, only 1 would follow; 7 stay here and 3 go on. Below 6
      // rows left, holding 3 back would leave fewer than 3 here, so the split stays as it fits.
      if (left - fit < LeastRowsTogether && left >= 2 * LeastRowsTogether) {
        fit = left - LeastRowsTogether;
      }
      // At least one row is placed even where none fits the page height, or `first` would never
      // advance and the loop would not end.
      fit = std::max(fit, 1);
      pages.back().push_back({b, y, first, fit});
      first += fit;
      new_page();
    }
  }
  return pages;
}

}  // namespace tresvane
