#include "plan/PlanDrawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/Conversions.h"
#include "model/PlanAsJob.h"
#include "report/CutOrder.h"

namespace tresvane {

namespace {

// Point sizes of the drawing's texts.
constexpr double TitlePoints = 14;
constexpr double TextPoints = 9;
constexpr double HeadingPoints = 10.5;
constexpr double CountPoints = 11;
constexpr double LabelPoints = 8;

const QColor Ink(30, 30, 30);
const QColor Outline(60, 60, 60);

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Black text on a light fill, white on a dark one (relative luminance of sRGB).
QColor TextOn(const QColor& fill) {
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(fill.red()) + 0.7152 * linear(fill.green()) + 0.0722 * linear(fill.blue());
  return luminance > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

QColor PieceColour(int row) {
  // Dark blue, vermilion, orange and yellow of the Okabe-Ito palette (the blue darkened): grey
  // values of about 60, 105, 160 and 215.
  static const QColor colours[] = {{0, 73, 146}, {200, 80, 0}, {230, 159, 0}, {240, 228, 66}};
  return colours[(std::max(row, 1) - 1) % 4];
}

QString LengthText(float x) { return Text(NumberToText(x)); }

QString LengthText(double x) { return Text(NumberToText(x)); }

QString MoneyText(double x) { return Text(FormatByPattern(x, "#0.00")); }

QFont PlanFont(double points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont ReportFont(double points) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(points);
  return font;
}

PlanDrawing::PlanDrawing(const Problem& problem, const Plan& plan, const QPaintDevice& device,
                         double width, QString title)
    : problem_(problem),
      plan_(plan),
      title_(std::move(title)),
      groups_(GroupsInReportOrder(problem, plan)),
      device_(device),
      dpi_(device.logicalDpiY()),
      width_(width) {
  Layout();
}

double PlanDrawing::LineHeight(const QFont& font) const {
  return QFontMetricsF(font, &device_).lineSpacing();
}

double PlanDrawing::BarHeight() const {
  return std::max(Pt(18), LineHeight(PlanFont(LabelPoints)) * 1.6);
}

// Each step's cutting rows in the order of the cut list, so the drawing and the list agree;
// nothing where the plan has a step of a row the problem lacks.
std::vector<std::vector<std::size_t>> PlanDrawing::CutRowsInCutOrder() const {
  const JobPlan plan = JobPlanOfPlan(problem_, plan_);
  if (plan.steps.size() != plan_.steps.size()) return {};
  return PartRowsInCutOrder(JobOfProblem(problem_, plan_.method), plan);
}

void PlanDrawing::Layout() {
  spacing_ = Pt(6);
  const QFontMetricsF count(PlanFont(CountPoints, true), &device_);
  for (const PlanStep& step : plan_.steps) {
    count_width_ = std::max(count_width_, count.horizontalAdvance(QString("%1 ×").arg(step.bars)));
  }
  count_width_ += Pt(8);
  double longest = 0;
  for (const PlanGroup& group : groups_) {
    longest = std::max(
        longest, static_cast<double>(
                     problem_.stock[static_cast<std::size_t>(group.standard_row - 1)].Length));
  }
  scale_ = longest > 0 ? std::max(0.0, width_ - BarLeft() - Pt(1)) / longest : 0;

  const QFontMetricsF label(PlanFont(LabelPoints), &device_);
  const BarMarks marks{Pt(0.75), Pt(3), Pt(2), Pt(3), Pt(2.5)};
  const std::vector<std::vector<std::size_t>> cut_order = CutRowsInCutOrder();
  for (std::size_t s = 0; s < plan_.steps.size(); ++s) {
    const PlanStep& step = plan_.steps[s];
    const std::size_t row = static_cast<std::size_t>(step.standard_row - 1);
    const double length = row < problem_.stock.size() ? problem_.stock[row].Length : 0;
    bars_.push_back(LayOutBar(problem_, step, length * scale_, scale_, label, marks,
                              s < cut_order.size() ? cut_order[s] : std::vector<std::size_t>{}));
  }

  const double text = LineHeight(PlanFont(TextPoints));
  blocks_.push_back({Kind::Title, 0, LineHeight(PlanFont(TitlePoints, true)) + text, false});
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    blocks_.push_back({Kind::Group, g, LineHeight(PlanFont(HeadingPoints, true)) + Pt(3), true});
    for (const std::size_t s : groups_[g].steps) {
      const double height = std::max(BarHeight(), LineHeight(PlanFont(CountPoints, true))) +
                            LineHeight(PlanFont(LabelPoints)) + Pt(2);
      blocks_.push_back({Kind::Step, s, height, false});
    }
  }
  double key_height = 0;
  KeyPlaces(&key_height);
  blocks_.push_back({Kind::Key, 0, key_height, false});
  blocks_.push_back({Kind::Totals, 0, static_cast<double>(TotalsRows().size()) * text, false});
  if (!plan_.reference.empty()) {
    blocks_.push_back(
        {Kind::Reference, 0, static_cast<double>(ReferenceLines().size()) * text, false});
  }
}

double PlanDrawing::Height() const {
  double height = 0;
  for (const Block& block : blocks_) height += block.height;
  return height + spacing_ * std::max(0, BlockCount() - 1);
}

void PlanDrawing::Paint(QPainter& painter, QPointF top_left) const {
  Paint(painter, top_left, QRectF(top_left, QSizeF(width_, Height())));
}

void PlanDrawing::Paint(QPainter& painter, QPointF top_left, const QRectF& exposed) const {
  QPointF at = top_left;
  for (int b = 0; b < BlockCount() && at.y() <= exposed.bottom(); ++b) {
    if (at.y() + BlockHeight(b) >= exposed.top()) PaintBlock(painter, b, at);
    at.ry() += BlockHeight(b) + spacing_;
  }
}

void PlanDrawing::PaintBlock(QPainter& painter, int b, QPointF at) const {
  const Block& block = blocks_[static_cast<std::size_t>(b)];
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Ink);
  switch (block.kind) {
    case Kind::Title:
      PaintTitle(painter, at);
      break;
    case Kind::Group:
      PaintGroup(painter, block.index, at);
      break;
    case Kind::Step:
      PaintStep(painter, block.index, at);
      break;
    case Kind::Key:
      PaintKey(painter, at);
      break;
    case Kind::Totals:
      PaintTotals(painter, at);
      break;
    case Kind::Reference:
      PaintReference(painter, at);
      break;
  }
  painter.restore();
}

QString PlanDrawing::Subtitle() const {
  const bool a = plan_.method == Method::A;
  QString method;
  if (title_ == BestPossibleTitle) {
    method = a ? "Least money wasted" : "Least material wasted";
  } else {
    method = a ? "Method A" : "Method B";
    if (plan_.advanced) method += " with the Advanced search";
    method += a ? ": least money wasted" : ": least material wasted";
  }
  if (problem_.saw_cut != 0) method += "  ·  Saw cut " + LengthText(problem_.saw_cut);
  return method;
}

void PlanDrawing::PaintTitle(QPainter& painter, QPointF at) const {
  const QFont title = PlanFont(TitlePoints, true);
  painter.setFont(title);
  const double title_height = LineHeight(title);
  painter.drawText(QRectF(at.x(), at.y(), width_, title_height), Qt::AlignLeft | Qt::AlignVCenter,
                   title_);
  painter.setFont(PlanFont(TextPoints));
  painter.drawText(QRectF(at.x(), at.y() + title_height, width_, LineHeight(PlanFont(TextPoints))),
                   Qt::AlignLeft | Qt::AlignVCenter, Subtitle());
}

QString PlanDrawing::GroupHeading(const PlanGroup& group) const {
  const ProblemStock& stock = problem_.stock[static_cast<std::size_t>(group.standard_row - 1)];
  QString heading = "Standard length " + LengthText(stock.Length);
  if (stock.Price != 0) heading += " at " + MoneyText(DecimalValue(stock.Price));
  return heading + QString(": %1 bar%2 to buy").arg(group.bars).arg(group.bars == 1 ? "" : "s");
}

void PlanDrawing::PaintGroup(QPainter& painter, std::size_t group, QPointF at) const {
  const QFont font = PlanFont(HeadingPoints, true);
  painter.setFont(font);
  const QRectF line(at.x(), at.y(), width_, LineHeight(font));
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, GroupHeading(groups_[group]));
  painter.setPen(QPen(Outline, Pt(0.5)));
  painter.drawLine(QPointF(line.left(), line.bottom() + Pt(2)),
                   QPointF(line.right(), line.bottom() + Pt(2)));
}

QString PlanDrawing::StepCaption(const PlanStep& step) const {
  QStringList parts;
  for (std::size_t i = 0; i < step.pieces.size() && i < problem_.cuts.size(); ++i) {
    if (step.pieces[i] > 0) {
      parts << QString("%1 × %2").arg(step.pieces[i]).arg(LengthText(problem_.cuts[i].Length));
    }
  }
  QString caption = "Each bar: " + parts.join(" + ");
  const double offcut = OffcutAfterCuts(problem_, step);
  caption += offcut > 0 ? ", offcut " + LengthText(offcut) : ", no offcut";
  return caption;
}

void PlanDrawing::PaintStep(QPainter& painter, std::size_t s, QPointF at) const {
  const PlanStep& step = plan_.steps[s];
  const QFont count = PlanFont(CountPoints, true);
  const double bar_height = BarHeight();
  painter.setFont(count);
  painter.drawText(QRectF(at.x(), at.y(), BarLeft() - Pt(6), bar_height),
                   Qt::AlignRight | Qt::AlignVCenter, QString("%1 ×").arg(step.bars));
  const float length = problem_.stock[static_cast<std::size_t>(step.standard_row - 1)].Length;
  PaintBar(painter, s, QRectF(at.x() + BarLeft(), at.y(), length * scale_, bar_height),
           at.x() + width_);
  painter.setFont(PlanFont(LabelPoints));
  painter.setPen(Ink);
  painter.drawText(QRectF(at.x() + BarLeft(), at.y() + bar_height + Pt(1), width_ - BarLeft(),
                          LineHeight(PlanFont(LabelPoints))),
                   Qt::AlignLeft | Qt::AlignVCenter, StepCaption(step));
}

void PlanDrawing::PaintBar(QPainter& painter, std::size_t s, QRectF bar, double right_edge) const {
  painter.setFont(PlanFont(LabelPoints));
  for (const BarPart& part : bars_[s]) {
    const QRectF box(bar.left() + part.left, bar.top(), part.width, bar.height());
    if (part.kind == BarPart::Kind::Offcut) {
      PaintOffcut(painter, OffcutAfterCuts(problem_, plan_.steps[s]), box, right_edge);
    } else {
      PaintPieces(painter, part, box);
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Outline, Pt(0.75)));
  painter.drawRect(bar);
}

// A piece, or a run of equal pieces with a mark at each cut between them where they are wide
// enough; the label on a patch of the fill so that the marks do not cross it.
void PlanDrawing::PaintPieces(QPainter& painter, const BarPart& part, QRectF box) const {
  const QColor fill = PieceColour(part.row);
  painter.setPen(QPen(Outline, Pt(0.5)));
  painter.setBrush(fill);
  painter.drawRect(box);
  if (part.mark_pitch > 0) {
    // A saw cut shows as the white of the gap it leaves; pieces without one as their outline.
    const bool sawn = problem_.saw_cut > 0;
    painter.setPen(
        QPen(sawn ? QColor(Qt::white) : Outline, part.mark_width, Qt::SolidLine, Qt::FlatCap));
    QVector<QLineF> marks;
    const double cut = sawn ? problem_.saw_cut * scale_ : 0;
    for (double x = box.left() + part.mark_pitch - cut / 2; x < box.right(); x += part.mark_pitch) {
      marks.append(QLineF(x, box.top(), x, box.bottom()));
    }
    painter.drawLines(marks);
  }
  if (part.label.isEmpty()) return;
  painter.setPen(TextOn(fill));
  if (part.mark_pitch > 0) {
    const double patch = std::min(box.width(), part.label_width + Pt(3));
    painter.fillRect(
        QRectF(box.center().x() - patch / 2, box.top() + Pt(0.5), patch, box.height() - Pt(1)),
        fill);
  }
  painter.drawText(box, Qt::AlignCenter, part.label);
}

// Hatched by hand: a pattern brush is drawn in device pixels and vanishes on a fine printer.
void PlanDrawing::PaintHatch(QPainter& painter, QRectF box) const {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  painter.setClipRect(box, Qt::IntersectClip);
  painter.setPen(QPen(QColor(90, 90, 90), Pt(0.6)));
  const double step = Pt(4);
  for (double x = box.left() - box.height(); x < box.right(); x += step) {
    painter.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
  }
  painter.restore();
}

void PlanDrawing::PaintOffcut(QPainter& painter, double offcut, QRectF box,
                              double right_edge) const {
  PaintHatch(painter, box);
  const QFont font = PlanFont(LabelPoints);
  const QFontMetricsF metrics(font, &device_);
  const QString label = LengthText(offcut);
  const double text_width = metrics.horizontalAdvance(label) + Pt(4);
  QRectF place;
  if (text_width <= box.width()) {
    place = QRectF(box.center().x() - text_width / 2, box.center().y() - metrics.height() / 2,
                   text_width, metrics.height());
  } else if (box.right() + Pt(3) + text_width <= right_edge) {
    // Beside a bar shorter than the longest, where there is room.
    place = QRectF(box.right() + Pt(3), box.center().y() - metrics.height() / 2, text_width,
                   metrics.height());
  } else {
    return;  // the caption under the bar gives it in words
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(place);
  painter.setFont(font);
  painter.setPen(Ink);
  painter.drawText(place, Qt::AlignCenter, label);
}

std::vector<QPointF> PlanDrawing::KeyPlaces(double* height) const {
  const QFont font = PlanFont(TextPoints);
  const QFontMetricsF metrics(font, &device_);
  const double line = LineHeight(font) * 1.3;
  std::vector<QPointF> places;
  double x = 0, y = 0;
  for (std::size_t i = 0; i <= problem_.cuts.size(); ++i) {
    const QString text = i < problem_.cuts.size() ? QString("%1: %2 pieces")
                                                        .arg(LengthText(problem_.cuts[i].Length))
                                                        .arg(problem_.cuts[i].Quantity)
                                                  : QString("offcut");
    const double entry = Pt(16) + metrics.horizontalAdvance(text) + Pt(14);
    if (x > 0 && x + entry > width_) {
      x = 0;
      y += line;
    }
    places.emplace_back(x, y);
    x += entry;
  }
  if (height != nullptr) *height = y + line;
  return places;
}

void PlanDrawing::PaintKey(QPainter& painter, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  const double line = LineHeight(font) * 1.3;
  const std::vector<QPointF> places = KeyPlaces(nullptr);
  painter.setFont(font);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const QPointF p = at + places[i];
    const QRectF swatch(p.x(), p.y() + (line - Pt(10)) / 2, Pt(12), Pt(10));
    const bool piece = i < problem_.cuts.size();
    if (piece) {
      painter.setPen(QPen(Outline, Pt(0.5)));
      painter.setBrush(PieceColour(static_cast<int>(i) + 1));
      painter.drawRect(swatch);
    } else {
      PaintHatch(painter, swatch);
      painter.setPen(QPen(Outline, Pt(0.5)));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(swatch);
    }
    const QString text = piece ? QString("%1: %2 pieces")
                                     .arg(LengthText(problem_.cuts[i].Length))
                                     .arg(problem_.cuts[i].Quantity)
                               : QString("offcut");
    painter.setPen(Ink);
    painter.drawText(QRectF(p.x() + Pt(16), p.y(), width_, line), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
  }
}

std::vector<std::pair<QString, QString>> PlanDrawing::TotalsRows() const {
  const PlanTotals& t = plan_.totals;
  std::vector<std::pair<QString, QString>> rows;
  if (plan_.priced) rows.emplace_back("Total cost", MoneyText(t.cost));
  rows.emplace_back("Material waste", QString("%1 of %2 bought (%3 %)")
                                          .arg(MoneyText(t.material_waste))
                                          .arg(LengthText(t.length_bought))
                                          .arg(MoneyText(t.material_waste_percent)));
  if (plan_.priced) {
    rows.emplace_back(
        "Money waste",
        QString("%1 (%2 %)").arg(MoneyText(t.money_waste)).arg(MoneyText(t.money_waste_percent)));
  }
  QString method = plan_.method == Method::A ? "A" : "B";
  if (plan_.advanced) method += "A  (with the Advanced search)";
  if (title_ == BestPossibleTitle) method = "O";  // as the report's method line
  rows.emplace_back("Method used", method);
  if (problem_.saw_cut != 0) rows.emplace_back("Saw cut", LengthText(problem_.saw_cut));
  return rows;
}

void PlanDrawing::PaintTotals(QPainter& painter, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  const QFont bold = PlanFont(TextPoints, true);
  const double line = LineHeight(font);
  const auto rows = TotalsRows();
  double label_width = 0;
  for (const auto& row : rows) {
    label_width = std::max(label_width, QFontMetricsF(bold, &device_).horizontalAdvance(row.first));
  }
  label_width += Pt(12);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QRectF place(at.x(), at.y() + static_cast<double>(r) * line, width_, line);
    painter.setFont(bold);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, rows[r].first);
    painter.setFont(font);
    painter.drawText(place.adjusted(label_width, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     rows[r].second);
  }
}

// "Reference: " and the note, broken between words (within a word when one is too long) to fit.
QStringList PlanDrawing::ReferenceLines() const {
  const QFontMetricsF metrics(PlanFont(TextPoints), &device_);
  const QString text = "Reference: " + QString::fromUtf8(plan_.reference);
  QStringList lines;
  QString line;
  for (const QString& word : text.split(' ')) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    if (metrics.horizontalAdvance(longer) <= width_ || line.isEmpty()) {
      line = longer;
    } else {
      lines << line;
      line = word;
    }
    while (metrics.horizontalAdvance(line) > width_ && line.size() > 1) {
      int fit = static_cast<int>(line.size()) - 1;
      while (fit > 1 && metrics.horizontalAdvance(line.left(fit)) > width_) --fit;
      lines << line.left(fit);
      line = line.mid(fit);
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

void PlanDrawing::PaintReference(QPainter& painter, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  painter.setFont(font);
  const double line = LineHeight(font);
  const QStringList lines = ReferenceLines();
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(QRectF(at.x(), at.y() + i * line, width_, line),
                     Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }
}

}  // namespace tresvane
