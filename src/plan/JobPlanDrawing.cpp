/*
 * Turns a job and its plan into a column of measured blocks and paints any one of them on request.
 * The constructor copies both and runs Layout, which settles the part order of each step, the
 * common scale, the block heights and the boxes of each bar; the paint methods only read that
 * state. Text is built by the same functions for measuring and for painting, so the two agree as
 * long as fonts, widths and gaps match. A change to one of these in a paint method therefore needs
 * the same change in Layout.
 */
#include "plan/JobPlanDrawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <numeric>

#include "model/Conversions.h"
#include "model/JobChecks.h"
#include "plan/PlanDrawing.h"
#include "report/CutOrder.h"
#include "report/IsolatedName.h"
#include "report/JobFigures.h"

namespace tresvane {

namespace {

// Sizes in typographic points. Layout measures with the same constants the paint methods draw
// with, so changing one moves both together.
constexpr double TitlePoints = 14;
constexpr double TextPoints = 9;
constexpr double HeadingPoints = 10.5;
constexpr double CountPoints = 11;
constexpr double LabelPoints = 7.5;
constexpr double CaptionPoints = 8;

const QColor Ink(30, 30, 30);
const QColor Outline(60, 60, 60);
const QColor RemnantFill(190, 225, 190);

// Two decimals without trailing zeros, as the figures of the command-line solver.
QString Figure(double x) {
  // The pattern always gives two decimals, so stripping zeros stops at the point at the latest:
  // "12.50" becomes "12.5", "100.00" becomes "100." and then "100". A tiny negative value ends as
  // "-0" and is shown as "0".
  std::string text = FormatByPattern(x, "######0.00");
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return QString::fromStdString(text == "-0" ? "0" : text);
}

// Exact amounts such as lengths and costs take this overload and its ShortText form; plain doubles
// take the one above, which rounds to two decimals.
template <typename Unit>
QString Figure(Amount<Unit> x) {
  return QString::fromStdString(ShortText(x));
}

// A name of the job as a run of its own, so that it cannot reorder the figures beside it.
QString Name(const std::string& name) { return QString::fromStdString(IsolatedName(name)); }

// "stock row 2 (name)", as the checks name a row, the name isolated.
QString RowName(const char* kind, std::size_t row, const std::string& name) {
  QString text = QString("%1 row %2").arg(kind).arg(row + 1);
  return name.empty() ? text : text + " (" + Name(name) + ")";
}

// Only exactly 1 takes the singular, so 0 reads "0 pieces".
QString Plural(std::int64_t n, const char* one, const char* many) {
  return QString("%1 %2").arg(n).arg(n == 1 ? one : many);
}

}  // namespace

// Eight colours, as many as KeyedParts, so no two rows share one while the drawing is keyed. The
// modulo keeps larger rows in range: row 8 gets the colour of row 0 again.
QColor JobPartColour(std::size_t row) {
  // The Okabe-Ito hues, lightened so black labels read on each.
  static const QColor colours[] = {{120, 180, 230}, {240, 170, 110}, {250, 215, 110},
                                   {130, 210, 180}, {240, 235, 140}, {150, 170, 225},
                                   {235, 160, 195}, {205, 205, 205}};
  return colours[row % std::size(colours)];
}

// Job and plan are copied, but the device is held by reference and must outlive the drawing, since
// painting measures text against it again. Layout comes last because it needs the resolution and
// the width.
JobPlanDrawing::JobPlanDrawing(const Job& job, const JobPlan& plan, const QPaintDevice& device,
                               double width, PlanHeading heading)
    : job_(job),
      plan_(plan),
      heading_(heading),
      device_(device),
      dpi_(device.logicalDpiY()),
      width_(width) {
  Layout();
}

// Metrics are taken for the target device, not the screen, so line heights come out in that
// device's pixels.
double JobPlanDrawing::Line(const QFont& font) const {
  return QFontMetricsF(font, &device_).lineSpacing();
}

// The order of steps matters here: the cut order and the scale must be known before captions are
// measured and bars laid out, and the blocks must all be in place before the last step is tied to
// what follows it.
void JobPlanDrawing::Layout() {
  cut_rows_ = PartRowsInCutOrder(job_, plan_);
  // Room to the left of each bar for its count, wide enough for four digits, with a gap of 6
  // points that PaintStep leaves free again.
  count_width_ =
      QFontMetricsF(PlanFont(CountPoints, true), &device_).horizontalAdvance("9999 ×") + Pt(6);
  // Only stock that a step uses counts, so a long unused row does not shrink the bars.
  double longest = 0;
  for (const JobStep& step : plan_.steps) {
    longest =
        std::max(longest, job_.stock.at(static_cast<std::size_t>(step.stock)).length.ToDouble());
  }
  // One scale for all bars, so their lengths can be compared by eye. With 601 pixels left beside
  // the count at 72 dpi and a longest bar of 6000, the scale is 0.1 and a bar of 3000 is 300
  // pixels wide. A point is held back for the outline, and without steps the scale is 0.
  scale_ = longest > 0 ? (width_ - count_width_ - Pt(1)) / longest : 0;

  // The first title line is in the large font and the rest in text size, hence the one less.
  const double title = Line(PlanFont(TitlePoints, true)) +
                       Line(PlanFont(TextPoints)) * static_cast<double>(TitleLines().size() - 1);
  blocks_.push_back({Kind::Title, 0, title, false});
  const QFontMetricsF caption(PlanFont(CaptionPoints), &device_);
  // Blocks follow the order of the stock rows, and within a row the order of the plan's steps. A
  // row without steps gets no heading, and each heading is kept with its first step.
  for (std::size_t k = 0; k < job_.stock.size(); ++k) {
    bool first = true;
    for (std::size_t s = 0; s < plan_.steps.size(); ++s) {
      if (static_cast<std::size_t>(plan_.steps[s].stock) != k) continue;
      if (first) blocks_.push_back({Kind::Group, k, Line(PlanFont(HeadingPoints, true)), true});
      first = false;
      // The height of 1e9 leaves wrapping bound by the width alone. PaintStep wraps the same
      // caption in the same width, so the text takes the height reserved here.
      const QRectF text = caption.boundingRect(QRectF(0, 0, width_ - count_width_, 1e9),
                                               Qt::TextWordWrap, StepCaption(s));
      blocks_.push_back({Kind::Step, s, text.height() + Pt(2) + BarHeight(), false});
    }
  }
  bars_.clear();
  // Indexed by step number, not by block, since the blocks are regrouped by stock row.
  for (std::size_t s = 0; s < plan_.steps.size(); ++s) bars_.push_back(LayOutBar(s));
  if (Keyed() && !job_.parts.empty()) {
    // Two parts to a line, rounded up: 5 parts take 3 lines. PaintKey uses the same factor of 1.2
    // for its line height.
    const double rows = static_cast<double>((job_.parts.size() + 1) / 2);
    blocks_.push_back({Kind::Key, 0, rows * Line(PlanFont(TextPoints)) * 1.2, false});
  }
  const double text = Line(PlanFont(TextPoints));
  blocks_.push_back({Kind::Totals, 0, text * static_cast<double>(TotalsLines().size()), false});
  // The block exists only when a piece is uncut, so a complete plan shows no empty heading.
  if (const QStringList uncut = UncutLines(); !uncut.isEmpty()) {
    blocks_.push_back({Kind::Uncut, 0, text * static_cast<double>(uncut.size()), false});
  }
  // The last step goes over the page with the key and the totals, so that no page holds only
  // them.
  std::size_t last = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (blocks_[b].kind == Kind::Step) last = b;
  }
  // Each block from the last step up to the one before the end is tied to its successor. With no
  // steps, last stays 0 and the chain starts at the title.
  for (std::size_t b = last; b + 1 < blocks_.size(); ++b) blocks_[b].keep_with_next = true;
}

QStringList JobPlanDrawing::TitleLines() const {
  QStringList lines = {job_.name.empty() ? QString("Cutting plan") : Name(job_.name)};
  QString settings = QString("Method %1 (%2)  ·  Saw cut %3  ·  Trims %4 and %5")
                         .arg(job_.method == Method::A ? "A" : "B")
                         .arg(job_.method == Method::A ? "least cost" : "least length")
                         .arg(Figure(job_.saw_cut), Figure(job_.trim.start), Figure(job_.trim.end));
  settings += job_.min_offcut > Length(0) ? "  ·  Offcuts from " + Figure(job_.min_offcut) + " kept"
                                          : QString("  ·  Every offcut scrap");
  lines << settings;
  // Layout counts these lines for the title's height, so leaving out the verdict also shortens the
  // block.
  if (heading_ == PlanHeading::WithoutVerdict) return lines;
  switch (plan_.status) {
    case JobStatus::Proven:
      lines << "Proven best plan";
      break;
    case JobStatus::BestFound:
      lines << QString("Best plan found; no plan %1 less than %2")
                   .arg(job_.method == Method::A ? "costs" : "uses")
                   .arg(Figure(plan_.lower_bound));
      break;
    case JobStatus::StockShort: {
      // The 64-bit zero makes the sum 64-bit as well; a plain 0 would add up in int.
      const auto n = std::accumulate(plan_.uncut.begin(), plan_.uncut.end(), std::int64_t{0});
      lines << "Stock short: " + Plural(n, "piece", "pieces") + " left uncut (listed at the end)";
      break;
    }
  }
  return lines;
}

// Reads cut_rows_, so it works only once Layout has filled it. A result is "3 bars, each: 2 × 1200
// Rail, 1 × 800; offcut 350 kept".
QString JobPlanDrawing::StepCaption(std::size_t s) const {
  const JobStep& step = plan_.steps[s];
  QStringList pieces;
  for (const std::size_t i : cut_rows_[s]) {
    const PartRow& part = job_.parts[i];
    QString text = QString("%1 × %2").arg(step.pieces[i]).arg(Figure(part.length));
    if (!part.name.empty()) text += " " + Name(part.name);
    pieces << text;
  }
  const double offcut = OffcutOfStep(job_, step).ToDouble();
  // A least offcut of 0 means that nothing is kept, matching "Every offcut scrap" in the title, so
  // the comparison alone would not do.
  const bool kept = job_.min_offcut > Length(0) && offcut >= job_.min_offcut.ToDouble();
  QString tail = offcut > 0 ? QString("; offcut %1%2").arg(Figure(offcut), kept ? " kept" : "")
                            : QString("; no offcut");
  return Plural(step.bars, "bar:", "bars, each:") + " " + pieces.join(", ") + tail;
}

// Tries the fullest label first and drops to shorter ones: name and length, name, length, then
// nothing. In a keyed drawing the colour already gives the name, so only the length is tried. The
// 3 points leave a little air beside the text.
QString JobPlanDrawing::PieceLabel(std::size_t part, double width) const {
  const QFontMetricsF metrics(PlanFont(LabelPoints), &device_);
  const PartRow& row = job_.parts[part];
  QStringList tries;
  if (!Keyed() && !row.name.empty())
    tries << Name(row.name) + " " + Figure(row.length) << Name(row.name);
  tries << Figure(row.length);
  for (const QString& text : tries) {
    if (metrics.horizontalAdvance(text) + Pt(3) <= width) return text;
  }
  return "";
}

// Walks along the bar in job units and scales each box as it is placed. With a start trim of 10, a
// saw cut of 4 and two pieces of 100, the pieces start at 10 and 114 and the offcut at 218. Saw
// cuts get no box of their own; they are the gaps between boxes.
std::vector<JobBarPart> JobPlanDrawing::LayOutBar(std::size_t s) const {
  const JobStep& step = plan_.steps[s];
  std::vector<JobBarPart> parts;
  const double length = job_.stock.at(static_cast<std::size_t>(step.stock)).length.ToDouble();
  if (job_.trim.start > Length(0)) {
    parts.push_back({JobBarPart::Kind::Trim, 0, 0, 0, job_.trim.start.ToDouble() * scale_, ""});
  }
  double x = job_.trim.start.ToDouble();
  const double narrow = Pt(3);
  const QFontMetricsF metrics(PlanFont(LabelPoints), &device_);
  for (const std::size_t i : cut_rows_[s]) {
    const double piece = job_.parts[i].length.ToDouble();
    const double w = piece * scale_;
    if (w < narrow) {
      // One block for the run, so a bar of many tiny pieces stays readable.
      const double run = step.pieces[i] * piece + (step.pieces[i] - 1) * job_.saw_cut.ToDouble();
      QString label = QString("%1 × %2").arg(step.pieces[i]).arg(Figure(piece));
      if (metrics.horizontalAdvance(label) + Pt(3) > run * scale_) label.clear();
      parts.push_back({JobBarPart::Kind::Run, i, step.pieces[i], x * scale_, run * scale_, label});
      x += run + job_.saw_cut.ToDouble();
      continue;
    }
    for (std::int32_t c = 0; c < step.pieces[i]; ++c) {
      parts.push_back({JobBarPart::Kind::Piece, i, 1, x * scale_, w, PieceLabel(i, w)});
      x += piece + job_.saw_cut.ToDouble();
    }
  }
  const double offcut = OffcutOfStep(job_, step).ToDouble();
  if (offcut > 0) {
    const double w = offcut * scale_;
    const bool kept = job_.min_offcut > Length(0) && offcut >= job_.min_offcut.ToDouble();
    QString label = kept ? "kept " + Figure(offcut) : Figure(offcut);
    // Falls back from "kept 350" to "kept" and then to nothing; a scrap offcut has only its length
    // to lose.
    if (metrics.horizontalAdvance(label) + Pt(3) > w) label = kept ? "kept" : "";
    if (metrics.horizontalAdvance(label) + Pt(3) > w) label.clear();
    parts.push_back({JobBarPart::Kind::Offcut, 0, 0, x * scale_, w, label, kept});
  }
  if (job_.trim.end > Length(0)) {
    // Placed from the bar's far end rather than from the running position, so it stays put when
    // there is no offcut.
    parts.push_back({JobBarPart::Kind::Trim, 0, 0, (length - job_.trim.end.ToDouble()) * scale_,
                     job_.trim.end.ToDouble() * scale_, ""});
  }
  return parts;
}

QStringList JobPlanDrawing::TotalsLines() const {
  const JobTotals& t = plan_.totals;
  // PaintLines looks for exactly "Totals" as the first line to set it in bold, so the two must
  // change together.
  QStringList lines = {"Totals", "Cost: " + Figure(t.cost), "Length used: " + Figure(t.length_used),
                       "Parts length: " + Figure(t.parts_length),
                       "Scrap (trims and offcuts too short to keep): " + Figure(t.scrap)};
  // Where each remnant to keep comes from, so the workshop can mark it.
  for (const std::string& line : RemnantLines(job_, plan_, true)) {
    lines << QString::fromStdString(line);
  }
  lines << "Saw cuts: " + Figure(t.saw_cuts);
  return lines;
}

QStringList JobPlanDrawing::UncutLines() const {
  QStringList lines;
  for (std::size_t i = 0; i < plan_.uncut.size() && i < job_.parts.size(); ++i) {
    if (plan_.uncut[i] == 0) continue;
    // The heading is added with the first uncut row, so the list stays empty when nothing is left
    // over, which Layout relies on.
    if (lines.isEmpty()) lines << "Left uncut: the stock on hand is short";
    // One call of arg with all three texts fills the places at once, so a part name holding "%2"
    // is not itself filled in.
    lines << QString("  %1, %2: %3")
                 .arg(RowName("part", i, job_.parts[i].name), Figure(job_.parts[i].length),
                      Plural(plan_.uncut[i], "piece", "pieces"));
  }
  return lines;
}

// Walks back to the nearest group block; Layout puts one before the first step of each stock row.
int JobPlanDrawing::HeadingOf(int b) const {
  if (blocks_[static_cast<std::size_t>(b)].kind != Kind::Step) return -1;
  while (b > 0 && blocks_[static_cast<std::size_t>(b)].kind != Kind::Group) --b;
  return b;
}

void JobPlanDrawing::PaintBlock(QPainter& painter, int b, QPointF at) const {
  const Block& block = blocks_[static_cast<std::size_t>(b)];
  switch (block.kind) {
    case Kind::Title:
      return PaintTitle(painter, at);
    case Kind::Group:
      return PaintGroup(painter, block.index, at);
    case Kind::Step:
      return PaintStep(painter, block.index, at);
    case Kind::Key:
      return PaintKey(painter, at);
    case Kind::Totals:
      return PaintLines(painter, TotalsLines(), at);
    case Kind::Uncut:
      return PaintLines(painter, UncutLines(), at);
  }
}

// An empty list marks a block that cannot be split, which LineCount passes on as 0.
QStringList JobPlanDrawing::LinesOf(int b) const {
  switch (blocks_[static_cast<std::size_t>(b)].kind) {
    case Kind::Totals:
      return TotalsLines();
    case Kind::Uncut:
      return UncutLines();
    default:
      return {};
  }
}

int JobPlanDrawing::LineCount(int b) const { return static_cast<int>(LinesOf(b).size()); }

double JobPlanDrawing::TextLineHeight() const { return Line(PlanFont(TextPoints)); }

void JobPlanDrawing::PaintBlockLines(QPainter& painter, int b, int first, int count,
                                     QPointF at) const {
  // A later portion no longer starts with "Totals", so its first line is not set in bold.
  PaintLines(painter, LinesOf(b).mid(first, count), at);
}

void JobPlanDrawing::PaintTitle(QPainter& painter, QPointF at) const {
  const QStringList lines = TitleLines();
  painter.setPen(Ink);
  painter.setFont(PlanFont(TitlePoints, true));
  const double title = Line(PlanFont(TitlePoints, true));
  painter.drawText(QRectF(at.x(), at.y(), width_, title), Qt::AlignLeft | Qt::AlignVCenter,
                   lines.front());
  painter.setFont(PlanFont(TextPoints));
  PaintLines(painter, lines.mid(1), at + QPointF(0, title));
}

void JobPlanDrawing::PaintGroup(QPainter& painter, std::size_t row, QPointF at) const {
  const StockRow& stock = job_.stock[row];
  // A stock row beyond the end of bars_used counts as no bars.
  const std::int64_t bars = row < plan_.bars_used.size() ? plan_.bars_used[row] : 0;
  QString text = QString("%1, %2: %3")
                     .arg(RowName("stock", row, stock.name), Figure(stock.length),
                          Plural(bars, "bar", "bars"));
  if (stock.on_hand) text += QString(" of %1 on hand").arg(*stock.on_hand);
  painter.setPen(Ink);
  painter.setFont(PlanFont(HeadingPoints, true));
  painter.drawText(QRectF(at.x(), at.y(), width_, Line(PlanFont(HeadingPoints, true))),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
}

void JobPlanDrawing::PaintStep(QPainter& painter, std::size_t s, QPointF at) const {
  const JobStep& step = plan_.steps[s];
  const QFont caption = PlanFont(CaptionPoints);
  const QFontMetricsF metrics(caption, &device_);
  // The same left margin and width as in Layout; another width could wrap the caption differently
  // and push the bar out of its block.
  const QRectF text_box(at.x() + count_width_, at.y(), width_ - count_width_, 1e9);
  const QRectF used = metrics.boundingRect(text_box, Qt::TextWordWrap, StepCaption(s));
  painter.setPen(Ink);
  painter.setFont(caption);
  painter.drawText(used, Qt::TextWordWrap, StepCaption(s));

  const double top = at.y() + used.height() + Pt(2);
  painter.setFont(PlanFont(CountPoints, true));
  painter.drawText(QRectF(at.x(), top, count_width_ - Pt(6), BarHeight()),
                   Qt::AlignRight | Qt::AlignVCenter, QString("%1 ×").arg(step.bars));
  const double left = at.x() + count_width_;
  const double length = job_.stock.at(static_cast<std::size_t>(step.stock)).length.ToDouble();
  const QRectF bar(left, top, length * scale_, BarHeight());
  painter.setPen(QPen(Outline, Pt(0.5)));
  painter.setBrush(Qt::white);
  // The whole bar is filled white first, so whatever the parts leave uncovered, the saw cuts among
  // it, shows as white.
  painter.drawRect(bar);
  painter.setFont(PlanFont(LabelPoints));
  std::size_t piece = 0;
  for (const JobBarPart& part : bars_[s]) {
    // A part thinner than half a point is widened so that it stays visible; its left edge does not
    // move.
    const QRectF box(left + part.left, top, std::max(part.width, Pt(0.5)), BarHeight());
    QBrush fill;
    switch (part.kind) {
      case JobBarPart::Kind::Trim:
        fill = QBrush(QColor(110, 110, 110), Qt::BDiagPattern);
        break;
      case JobBarPart::Kind::Offcut:
        fill = part.kept ? QBrush(RemnantFill) : QBrush(QColor(150, 150, 150), Qt::BDiagPattern);
        break;
      case JobBarPart::Kind::Piece:
      case JobBarPart::Kind::Run:
        // Without a key, two alternating tones keep neighbouring pieces apart.
        fill = Keyed() ? QBrush(JobPartColour(part.part))
                       : QBrush(piece++ % 2 == 0 ? QColor(225, 232, 242) : QColor(250, 250, 250));
        break;
    }
    painter.setPen(QPen(Outline, Pt(0.5)));
    painter.setBrush(fill);
    painter.drawRect(box);
    if (!part.label.isEmpty()) {
      painter.setPen(Qt::black);
      painter.drawText(box, Qt::AlignCenter, part.label);
    }
  }
}

void JobPlanDrawing::PaintKey(QPainter& painter, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  const double line = Line(font) * 1.2;
  const double column = width_ / 2;
  painter.setFont(font);
  for (std::size_t i = 0; i < job_.parts.size(); ++i) {
    const PartRow& part = job_.parts[i];
    // Fills line by line, left then right: the part with index 4 stands at the left of the third
    // line.
    const QPointF place =
        at + QPointF(static_cast<double>(i % 2) * column, static_cast<double>(i / 2) * line);
    const QRectF swatch(place.x(), place.y() + line * 0.15, Pt(16), line * 0.7);
    painter.setPen(QPen(Outline, Pt(0.5)));
    painter.setBrush(JobPartColour(i));
    painter.drawRect(swatch);
    QString text = Figure(part.length) + ": " + Plural(part.quantity, "piece", "pieces");
    if (!part.name.empty()) text = Name(part.name) + ", " + text;
    painter.setPen(Ink);
    // The swatch and its gap take 21 points of the column, so taking off 24 leaves 3 before the
    // next column.
    painter.drawText(QRectF(swatch.right() + Pt(5), place.y(), column - Pt(24), line),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

void JobPlanDrawing::PaintLines(QPainter& painter, const QStringList& lines, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  const double line = Line(font);
  painter.setPen(Ink);
  for (int i = 0; i < lines.size(); ++i) {
    painter.setFont(PlanFont(TextPoints, i == 0 && lines[i] == "Totals"));
    painter.drawText(QRectF(at.x(), at.y() + line * i, width_, line),
                     Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }
}

}  // namespace tresvane
