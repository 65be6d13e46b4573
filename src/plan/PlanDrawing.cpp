/*
 * Lays out and paints a cutting plan as a column of blocks (title, stock headings, steps with
 * their bars, key, texts) in one of two styles, the workshop's or the schedule's. A look built
 * beforehand carries the wording and the style; the constructor then measures the blocks once and
 * stores the heights, bars and text rows that painting reads later. Painting measures again with
 * the same fonts, device and width, so a size changed in a paint method needs the same change in
 * the matching height calculation. Each block is painted from its own top left, so the column can
 * be shown whole, in part or spread over pages.
 */
#include "plan/PlanDrawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "model/Conversions.h"
#include "report/CutOrder.h"
#include "report/IsolatedName.h"
#include "report/JobFigures.h"

namespace tresvane {

namespace {

// Point sizes of the drawing's texts.
constexpr double TitlePoints = 14;
constexpr double TextPoints = 9;
constexpr double HeadingPoints = 10.5;
constexpr double CountPoints = 11;
constexpr double CaptionPoints = 8;

const QColor Ink(30, 30, 30);
const QColor Outline(60, 60, 60);
const QColor RemnantFill(190, 225, 190);

// Black text on a light fill, white on a dark one (relative luminance of sRGB).
QColor TextOn(const QColor& fill) {
  // Undoes the sRGB curve for one channel, since luminance is a weighted sum of linear light and
  // not of the stored 0 to 255 values.
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(fill.red()) + 0.7152 * linear(fill.green()) + 0.0722 * linear(fill.blue());
  // Near 0.18 black and white text contrast about equally with the fill. Dark blue (0, 73, 146)
  // comes to about 0.07 and gets white, orange (230, 159, 0) to about 0.42 and gets black.
  return luminance > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

// Two decimals without trailing zeros, as the figures of the command-line solver.
QString Figure(double x) {
  std::string text = FormatByPattern(x, "######0.00");
  // Stripping relies on the pattern's decimal point: 2.50 becomes 2.5, and 3.00 becomes "3.",
  // whose bare point goes next. A pattern without decimals would turn 100 into 1.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A tiny negative value rounds to -0.00 and is stripped to -0, which must not reach the page.
  return QString::fromStdString(text == "-0" ? "0" : text);
}

QString LengthOfJob(double x) { return Figure(x); }
QString LengthOfSchedule(double x) { return LengthText(x); }

// A name of the job as a run of its own, so that it cannot reorder the figures beside it.
QString Name(const std::string& name) { return QString::fromStdString(IsolatedName(name)); }

// "stock row 2 (name)", as the checks name a row, the name isolated.
QString RowName(const char* kind, std::size_t row, const std::string& name) {
  // Rows count from 0 in the code and from 1 in the text. The name is appended rather than passed
  // to arg, so a %1 in it stays as typed.
  QString text = QString("%1 row %2").arg(kind).arg(row + 1);
  return name.empty() ? text : text + " (" + Name(name) + ")";
}

QString Plural(std::int64_t n, const char* one, const char* many) {
  return QString("%1 %2").arg(n).arg(n == 1 ? one : many);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

QStringList JobTitle(const Job& job, const JobPlan& plan, PlanHeading heading,
                     const std::string& material) {
  QStringList lines;
  // The first line is the one PaintTitle sets large: the material if there is one, else the job,
  // else a stock phrase.
  if (material.empty()) {
    lines << (job.name.empty() ? QString("Cutting plan") : Name(job.name));
  } else {
    lines << Name(material);
    if (!job.name.empty()) lines << Name(job.name);
  }
  QString settings = QString("Method %1 (%2)  ·  Saw cut %3  ·  Trims %4 and %5")
                         .arg(job.method == Method::A ? "A" : "B")
                         .arg(job.method == Method::A ? "least cost" : "least length")
                         .arg(Figure(job.saw_cut.ToDouble()), Figure(job.trim.start.ToDouble()),
                              Figure(job.trim.end.ToDouble()));
  settings += job.min_offcut.ToDouble() > 0
                  ? "  ·  Offcuts from " + Figure(job.min_offcut.ToDouble()) + " kept"
                  : QString("  ·  Every offcut scrap");
  lines << settings;
  // The verdict is the last line, so leaving here drops it and keeps the names and settings.
  if (heading == PlanHeading::WithoutVerdict) return lines;
  switch (plan.status) {
    case JobStatus::Proven:
      lines << "Proven best plan";
      break;
    case JobStatus::BestFound:
      lines << QString("Best plan found; no plan %1 less than %2")
                   .arg(job.method == Method::A ? "costs" : "uses")
                   .arg(Figure(plan.lower_bound));
      break;
    case JobStatus::StockShort: {
      // The 64-bit zero fixes the type the sum is kept in; a plain 0 would add the counts up in an
      // int.
      const auto n = std::accumulate(plan.uncut.begin(), plan.uncut.end(), std::int64_t{0});
      lines << "Stock short: " + Plural(n, "piece", "pieces") + " left uncut (listed at the end)";
      break;
    }
  }
  return lines;
}

TextBlock JobTotalsText(const Job& job, const JobPlan& plan) {
  const JobTotals& t = plan.totals;
  TextBlock block;
  block.rows = {{"Totals", ""},
                {"", "Cost: " + Figure(t.cost.ToDouble())},
                {"", "Length used: " + Figure(t.length_used.ToDouble())},
                {"", "Parts length: " + Figure(t.parts_length.ToDouble())},
                {"", "Scrap (trims and offcuts too short to keep): " + Figure(t.scrap.ToDouble())}};
  // Where each remnant to keep comes from, so the workshop can mark it.
  for (const std::string& line : RemnantLines(job, plan, true))
    block.rows.push_back({"", Text(line)});
  block.rows.push_back({"", "Saw cuts: " + Figure(t.saw_cuts.ToDouble())});
  return block;
}

TextBlock JobUncutText(const Job& job, const JobPlan& plan) {
  TextBlock block;
  // Both sizes bound the loop, so an uncut list shorter or longer than the parts reads past
  // neither.
  for (std::size_t i = 0; i < plan.uncut.size() && i < job.parts.size(); ++i) {
    if (plan.uncut[i] == 0) continue;
    // The heading goes in with the first uncut row, so a plan that cuts everything returns an
    // empty block, which WorkshopLook leaves out.
    if (block.rows.empty()) block.rows.push_back({"", "Left uncut: the stock on hand is short"});
    // Giving arg all three texts at once fills the places in one pass, so a %2 inside a part's
    // name is not taken for a place.
    block.rows.push_back(
        {"", QString("  %1, %2: %3")
                 .arg(RowName("part", i, job.parts[i].name), Figure(job.parts[i].length.ToDouble()),
                      Plural(plan.uncut[i], "piece", "pieces"))});
  }
  return block;
}

}  // namespace

QColor PieceColour(int row) {
  // Dark blue, vermilion, orange and yellow of the Okabe-Ito palette (the blue darkened): grey
  // values of about 60, 105, 160 and 215.
  static const QColor colours[] = {{0, 73, 146}, {200, 80, 0}, {230, 159, 0}, {240, 228, 66}};
  // Rows count from 1 here, unlike in JobPartColour: row 1 is the dark blue and row 5 is again, as
  // (5 - 1) % 4 is 0. Zero or a negative row is taken as 1, which keeps the index in range.
  return colours[(std::max(row, 1) - 1) % 4];
}

QColor JobPartColour(std::size_t row) {
  // The Okabe-Ito hues, lightened so black labels read on each.
  static const QColor colours[] = {{120, 180, 230}, {240, 170, 110}, {250, 215, 110},
                                   {130, 210, 180}, {240, 235, 140}, {150, 170, 225},
                                   {235, 160, 195}, {205, 205, 205}};
  // Rows count from 0 and the eight colours repeat, so rows 0 and 8 look the same.
  return colours[row % std::size(colours)];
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

PlanLook WorkshopLook(const Job& job, const JobPlan& plan, PlanHeading heading,
                      const std::string& material) {
  PlanLook look;
  look.title = JobTitle(job, plan, heading, material);
  look.material = material;
  look.text.push_back(JobTotalsText(job, plan));
  // The uncut list goes last because the title of a short plan says it is listed at the end.
  if (TextBlock uncut = JobUncutText(job, plan); !uncut.rows.empty()) look.text.push_back(uncut);
  return look;
}

PlanLook ScheduleLook(const PlanWords& words) {
  PlanLook look;
  look.style = PlanLook::Style::Schedule;
  look.title = {Text(words.title), Text(words.subtitle)};
  // These two replace what StockOrder and Offcut would otherwise work out from the job and the
  // plan, so offcuts must run in the order of the plan's steps.
  look.stock_order = words.stock_order;
  look.offcuts = words.offcuts;
  TextBlock totals;
  for (const auto& [label, figure] : words.totals)
    totals.rows.push_back({Text(label), Text(figure)});
  look.text.push_back(totals);
  if (!words.reference.empty()) {
    // The true asks RowsOf to wrap the block. Wrapping reads just the first row's text, so a
    // wrapped block holds a single row without a label.
    look.text.push_back({{{"", "Reference: " + QString::fromUtf8(words.reference)}}, true});
  }
  return look;
}

PlanToDraw ScheduleToDraw(const Problem& problem, const Plan& plan, const std::string& title) {
  return {JobOfProblem(problem, plan.method), JobPlanOfPlan(problem, plan),
          ScheduleLook(WordsOfPlan(problem, plan, title))};
}

// The device is not copied, and painting measures fonts on it again, so it must outlive the
// drawing. Layout comes last because it needs the resolution, the width and the look.
PlanDrawing::PlanDrawing(const Job& job, const JobPlan& plan, PlanLook look,
                         const QPaintDevice& device, double width)
    : job_(job),
      plan_(plan),
      look_(std::move(look)),
      device_(device),
      dpi_(device.logicalDpiY()),
      width_(width) {
  Layout();
}

// Measured on the target device, since the same font has other metrics on a printer than on a
// screen.
double PlanDrawing::Line(const QFont& font) const {
  return QFontMetricsF(font, &device_).lineSpacing();
}

double PlanDrawing::BarHeight() const {
  // The schedule's bar grows with its label font: at least 18 points, or 1.6 label lines if that
  // is more.
  return Schedule() ? std::max(Pt(18), Line(LabelFont()) * 1.6) : Pt(20);
}

QFont PlanDrawing::LabelFont() const { return PlanFont(Schedule() ? 8 : 7.5); }

QString PlanDrawing::Length(double x) const {
  return Schedule() ? LengthOfSchedule(x) : LengthOfJob(x);
}

double PlanDrawing::Offcut(std::size_t s) const {
  if (s < look_.offcuts.size()) return look_.offcuts[s];
  return OffcutOfStep(job_, plan_.steps[s]).ToDouble();
}

std::vector<int> PlanDrawing::StockOrder() const {
  // Layout makes blocks for just the rows listed here: a row left out loses its steps from the
  // drawing, and one listed twice is drawn twice.
  if (!look_.stock_order.empty()) return look_.stock_order;
  std::vector<int> rows(job_.stock.size());
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

// Sets the cut orders, the width of the count column, the scale and the bars. StepHeight reads the
// first two, so this runs before any block is measured. It appends to the bars and widens the
// count column, so it is meant to run once per drawing.
void PlanDrawing::LayOutSteps() {
  cut_rows_ = PartRowsInCutOrder(job_, plan_);
  const QFontMetricsF count(PlanFont(CountPoints, true), &device_);
  if (Schedule()) {
    // As wide as the widest count, so the bars of a small plan get the most room.
    for (const JobStep& step : plan_.steps) {
      count_width_ =
          std::max(count_width_, count.horizontalAdvance(QString("%1 ×").arg(step.bars)));
    }
    count_width_ += Pt(8);
  } else {
    // Room for four digits whatever the plan, so the bars of different workshop plans start at the
    // same place.
    count_width_ = count.horizontalAdvance("9999 ×") + Pt(6);
  }
  double longest = 0;
  for (const JobStep& step : plan_.steps) {
    // The checked access throws on a step whose stock row does not exist, a negative one included,
    // since the cast makes it huge.
    longest =
        std::max(longest, job_.stock.at(static_cast<std::size_t>(step.stock)).length.ToDouble());
  }
  // One scale for every step, so bars compare by eye. With a width of 720, a count column of 119
  // and a point of 1, 600 remain: a longest bar of 6000 gives 0.1, and one of 3000 is drawn 300
  // wide. A plan without steps gives 0 instead of a division by zero, and a width too narrow gives
  // 0 instead of a negative scale.
  scale_ = longest > 0 ? std::max(0.0, width_ - count_width_ - Pt(1)) / longest : 0;

  BarMarks marks;
  marks.label_pad = Pt(3);
  marks.length_text = Schedule() ? LengthOfSchedule : LengthOfJob;
  if (Schedule()) {
    marks.hair = Pt(0.75);
    marks.min_part = Pt(2);
    marks.min_offcut = Pt(3);
    marks.min_pitch = Pt(2.5);
    // PaintOffcut writes the schedule's offcut length itself, inside the bar or beside it.
    marks.offcut_label = false;
  } else {
    marks.narrow = Pt(3);
    // With a key on the page the names stand there, so the bars do without them.
    marks.names = !Keyed();
  }
  const QFontMetricsF label(LabelFont(), &device_);
  for (std::size_t s = 0; s < plan_.steps.size(); ++s) {
    bars_.push_back(LayOutBar(job_, plan_.steps[s], Offcut(s), scale_, label, marks, cut_rows_[s]));
  }
}

// Builds the blocks in reading order: title, stock rows each followed by its steps, key, texts.
// HeadingOf relies on a step coming after its group, and PaintBlock on each block's index pointing
// into the list its kind uses.
void PlanDrawing::Layout() {
  LayOutSteps();
  const double text = Line(PlanFont(TextPoints));
  // One large line and the rest in text size, as PaintTitle draws them. The maximum keeps an empty
  // title from taking a line away.
  const double title = Line(PlanFont(TitlePoints, true)) +
                       text * static_cast<double>(std::max<qsizetype>(0, look_.title.size() - 1));
  blocks_.push_back({Kind::Title, 0, title, false});
  // The schedule's extra 3 points hold the rule that PaintGroup draws 2 points below the heading.
  const double heading = Line(PlanFont(HeadingPoints, true)) + (Schedule() ? Pt(3) : 0);
  for (const int row : StockOrder()) {
    bool first = true;
    for (std::size_t s = 0; s < plan_.steps.size(); ++s) {
      if (plan_.steps[s].stock != row) continue;
      // The heading is added at the first step found, so a stock row the plan does not use gets
      // none. The true keeps it on the page of that step.
      if (first) blocks_.push_back({Kind::Group, static_cast<std::size_t>(row), heading, true});
      first = false;
      blocks_.push_back({Kind::Step, s, StepHeight(s), false});
    }
  }
  if (Schedule() || (Keyed() && !job_.parts.empty())) {
    double key_height = 0;
    KeyPlaces(&key_height);
    blocks_.push_back({Kind::Key, 0, key_height, false});
  }
  for (std::size_t t = 0; t < look_.text.size(); ++t) {
    // The rows are broken to the width once and kept, so the height, the line count and the
    // painting agree on them.
    text_.push_back(RowsOf(look_.text[t]));
    blocks_.push_back({Kind::Text, t, text * static_cast<double>(text_.back().size()), false});
  }
  if (Schedule()) return;
  // The last step goes over the page with the key and the totals, so that no page holds only
  // them.
  std::size_t last = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (blocks_[b].kind == Kind::Step) last = b;
  }
  // For title, group, step, step, key, totals the last step is block 3, so blocks 3 and 4 are
  // marked. The final block has nothing after it and stays unmarked. Without steps the marking
  // starts at the title.
  for (std::size_t b = last; b + 1 < blocks_.size(); ++b) blocks_[b].keep_with_next = true;
}

// The schedule's caption is one line under the bar, the workshop's wraps above it; either way
// the step's block holds it, the bar and the space between.
double PlanDrawing::StepHeight(std::size_t s) const {
  if (Schedule()) {
    // The count may be taller than the bar, so the larger of the two counts. Of the 2 points, one
    // lies between the bar and the caption.
    return std::max(BarHeight(), Line(PlanFont(CountPoints, true))) +
           Line(PlanFont(CaptionPoints)) + Pt(2);
  }
  const QFontMetricsF caption(PlanFont(CaptionPoints), &device_);
  // The huge height leaves the width as the one limit on wrapping. PaintStep measures with a box
  // of the same size, so the caption takes the height reserved here.
  const QRectF text = caption.boundingRect(QRectF(0, 0, width_ - count_width_, 1e9),
                                           Qt::TextWordWrap, StepCaption(s));
  return text.height() + Pt(2) + BarHeight();
}

double PlanDrawing::Height() const {
  double height = 0;
  for (const Block& block : blocks_) height += block.height;
  // Space stands between blocks and not after the last; the maximum covers a drawing without
  // blocks.
  return height + Spacing() * std::max(0, BlockCount() - 1);
}

int PlanDrawing::HeadingOf(int b) const {
  // Walks back from a step to the group above it, for a page that starts in the middle of a group.
  // The schedule does not repeat its headings, so it answers -1 for every block.
  if (Schedule() || blocks_[static_cast<std::size_t>(b)].kind != Kind::Step) return -1;
  while (b > 0 && blocks_[static_cast<std::size_t>(b)].kind != Kind::Group) --b;
  return b;
}

int PlanDrawing::LineCount(int b) const {
  const Block& block = blocks_[static_cast<std::size_t>(b)];
  // Zero means the block is not divided into lines; a workshop text block gives its rows, which
  // PaintBlockLines can paint in portions.
  if (Schedule() || block.kind != Kind::Text) return 0;
  return static_cast<int>(text_[block.index].size());
}

double PlanDrawing::TextLineHeight() const { return Line(PlanFont(TextPoints)); }

void PlanDrawing::Paint(QPainter& painter, QPointF top_left) const {
  Paint(painter, top_left, QRectF(top_left, QSizeF(width_, Height())));
}

void PlanDrawing::Paint(QPainter& painter, QPointF top_left, const QRectF& exposed) const {
  QPointF at = top_left;
  // Stops at the first block that starts below the exposed area. Blocks above it are not painted,
  // but their heights still move the position on.
  for (int b = 0; b < BlockCount() && at.y() <= exposed.bottom(); ++b) {
    if (at.y() + BlockHeight(b) >= exposed.top()) PaintBlock(painter, b, at);
    at.ry() += BlockHeight(b) + Spacing();
  }
}

void PlanDrawing::PaintBlock(QPainter& painter, int b, QPointF at) const {
  const Block& block = blocks_[static_cast<std::size_t>(b)];
  Prepare(painter);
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
    case Kind::Text:
      PaintRows(painter, text_[block.index], at);
      break;
  }
  painter.restore();
}

// Saves the painter's state, so whoever calls this must call restore once when done.
void PlanDrawing::Prepare(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Ink);
}

void PlanDrawing::PaintBlockLines(QPainter& painter, int b, int first, int count,
                                  QPointF at) const {
  const std::vector<TextRow>& rows = text_[blocks_[static_cast<std::size_t>(b)].index];
  // The block must be a text block, as its index is used in the text rows. The range is cut to
  // what exists: with 10 rows, a first of 8 and a count of 5 paint rows 8 and 9, and a first past
  // the end paints none.
  const auto from = rows.begin() + std::min<std::ptrdiff_t>(first, std::ssize(rows));
  Prepare(painter);
  PaintRows(painter, {from, from + std::min<std::ptrdiff_t>(count, rows.end() - from)}, at);
  painter.restore();
}

void PlanDrawing::PaintTitle(QPainter& painter, QPointF at) const {
  const QFont title = PlanFont(TitlePoints, true);
  painter.setFont(title);
  const double title_height = Line(title);
  // value(0) gives an empty text where there is no title line, while indexing would fail.
  painter.drawText(QRectF(at.x(), at.y(), width_, title_height), Qt::AlignLeft | Qt::AlignVCenter,
                   look_.title.value(0));
  std::vector<TextRow> rows;
  for (qsizetype i = 1; i < look_.title.size(); ++i) rows.push_back({"", look_.title[i]});
  PaintRows(painter, rows, at + QPointF(0, title_height));
}

QString PlanDrawing::GroupHeading(std::size_t row) const {
  const StockRow& stock = job_.stock[row];
  // A plan may hold fewer entries than the job has stock rows; the missing ones count as no bars
  // used.
  const std::int64_t bars = row < plan_.bars_used.size() ? plan_.bars_used[row] : 0;
  if (Schedule()) {
    QString heading = "Standard length " + Length(stock.length.ToDouble());
    if (stock.price) heading += " at " + MoneyText(stock.price->ToDouble());
    return heading + QString(": %1 bar%2 to buy").arg(bars).arg(bars == 1 ? "" : "s");
  }
  QString text = QString("%1, %2: %3")
                     .arg(RowName("stock", row, stock.name), Length(stock.length.ToDouble()),
                          Plural(bars, "bar", "bars"));
  if (stock.on_hand) text += QString(" of %1 on hand").arg(*stock.on_hand);
  return text;
}

void PlanDrawing::PaintGroup(QPainter& painter, std::size_t row, QPointF at) const {
  const QFont font = PlanFont(HeadingPoints, true);
  painter.setFont(font);
  const QRectF line(at.x(), at.y(), width_, Line(font));
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, GroupHeading(row));
  if (!Schedule()) return;
  painter.setPen(QPen(Outline, Pt(0.5)));
  painter.drawLine(QPointF(line.left(), line.bottom() + Pt(2)),
                   QPointF(line.right(), line.bottom() + Pt(2)));
}

// The schedule's caption lists the lengths in row order, the workshop's in cutting order with
// the parts' names.
QString PlanDrawing::StepCaption(std::size_t s) const {
  const JobStep& step = plan_.steps[s];
  const double offcut = Offcut(s);
  QStringList pieces;
  if (Schedule()) {
    // Lists the row numbers as they stand and skips those the step does not cut, for example "Each
    // bar: 2 × 800 + 1 × 400, offcut 150".
    for (std::size_t i = 0; i < step.pieces.size() && i < job_.parts.size(); ++i) {
      if (step.pieces[i] > 0) {
        pieces
            << QString("%1 × %2").arg(step.pieces[i]).arg(Length(job_.parts[i].length.ToDouble()));
      }
    }
    return "Each bar: " + pieces.join(" + ") +
           (offcut > 0 ? ", offcut " + Length(offcut) : ", no offcut");
  }
  for (const std::size_t i : cut_rows_[s]) {
    const PartRow& part = job_.parts[i];
    QString text = QString("%1 × %2").arg(step.pieces[i]).arg(Length(part.length.ToDouble()));
    if (!part.name.empty()) text += " " + Name(part.name);
    pieces << text;
  }
  // A minimum of 0 means that no offcut is kept. With a minimum of 300, an offcut of exactly 300
  // is kept and one of 299 is not.
  const bool kept = job_.min_offcut.ToDouble() > 0 && offcut >= job_.min_offcut.ToDouble();
  QString tail = offcut > 0 ? QString("; offcut %1%2").arg(Length(offcut), kept ? " kept" : "")
                            : QString("; no offcut");
  // Plural's two forms carry the punctuation: "1 bar: 2 × 800; no offcut", but "3 bars, each: 2 ×
  // 800; no offcut".
  return Plural(step.bars, "bar:", "bars, each:") + " " + pieces.join(", ") + tail;
}

void PlanDrawing::PaintStep(QPainter& painter, std::size_t s, QPointF at) const {
  const JobStep& step = plan_.steps[s];
  const QFont caption = PlanFont(CaptionPoints);
  double top = at.y();
  // The workshop's caption comes first and pushes the bar down by the height it took; the
  // schedule's bar starts at the top of the block.
  if (!Schedule()) {
    const QFontMetricsF metrics(caption, &device_);
    const QRectF text_box(at.x() + count_width_, at.y(), width_ - count_width_, 1e9);
    const QRectF used = metrics.boundingRect(text_box, Qt::TextWordWrap, StepCaption(s));
    painter.setFont(caption);
    painter.drawText(used, Qt::TextWordWrap, StepCaption(s));
    top += used.height() + Pt(2);
  }
  const double bar_height = BarHeight();
  painter.setFont(PlanFont(CountPoints, true));
  painter.drawText(QRectF(at.x(), top, count_width_ - Pt(6), bar_height),
                   Qt::AlignRight | Qt::AlignVCenter, QString("%1 ×").arg(step.bars));
  const double length = job_.stock.at(static_cast<std::size_t>(step.stock)).length.ToDouble();
  // The right edge of the whole drawing goes along so that an offcut's length can stand beside a
  // shorter bar.
  PaintBar(painter, s, QRectF(at.x() + count_width_, top, length * scale_, bar_height),
           at.x() + width_);
  if (!Schedule()) return;
  // PaintBar leaves its own font and pen set, so the caption sets both again.
  painter.setFont(caption);
  painter.setPen(Ink);
  painter.drawText(
      QRectF(at.x() + count_width_, top + bar_height + Pt(1), width_ - count_width_, Line(caption)),
      Qt::AlignLeft | Qt::AlignVCenter, StepCaption(s));
}

// The schedule colours a piece by its row; the workshop by its part row up to KeyedParts rows,
// beyond them two alternating tones keep neighbouring pieces apart.
QColor PlanDrawing::PieceFill(const BarPart& part, std::size_t nth) const {
  if (Schedule()) return PieceColour(static_cast<int>(part.part) + 1);
  if (Keyed()) return JobPartColour(part.part);
  return nth % 2 == 0 ? QColor(225, 232, 242) : QColor(250, 250, 250);
}

void PlanDrawing::PaintBar(QPainter& painter, std::size_t s, QRectF bar, double right_edge) const {
  // The workshop's white ground goes down first and shows wherever no part covers it. The schedule
  // gets its outline at the end instead, over the hatching.
  if (!Schedule()) {
    painter.setPen(QPen(Outline, Pt(0.5)));
    painter.setBrush(Qt::white);
    painter.drawRect(bar);
  }
  painter.setFont(LabelFont());
  std::size_t nth = 0;
  for (const BarPart& part : bars_[s]) {
    // At least half a point wide, so that a part too thin at this scale still shows.
    const QRectF box(bar.left() + part.left, bar.top(), std::max(part.width, Pt(0.5)),
                     bar.height());
    QBrush fill;
    switch (part.kind) {
      case BarPart::Kind::Trim:
        fill = QBrush(QColor(110, 110, 110), Qt::BDiagPattern);
        break;
      case BarPart::Kind::Offcut:
        if (Schedule()) {
          // PaintOffcut does the whole job here. The continue acts on the loop, not the switch, so
          // the outline and label below are skipped.
          PaintOffcut(painter, Offcut(s), box, right_edge);
          continue;
        }
        fill = part.kept ? QBrush(RemnantFill) : QBrush(QColor(150, 150, 150), Qt::BDiagPattern);
        break;
      case BarPart::Kind::Piece:
      case BarPart::Kind::Run:
        // Counted for pieces and runs alone, so a trim or an offcut between them does not upset
        // the two alternating tones.
        fill = PieceFill(part, nth++);
        break;
    }
    painter.setPen(QPen(Outline, Pt(0.5)));
    painter.setBrush(fill);
    painter.drawRect(box);
    PaintMarks(painter, part, box);
    if (part.label.isEmpty()) continue;
    painter.setPen(TextOn(fill.color()));
    if (part.mark_pitch > 0) {
      // On a patch of the fill, so that the marks do not cross it.
      const double patch = std::min(box.width(), part.label_width + Pt(3));
      painter.fillRect(
          QRectF(box.center().x() - patch / 2, box.top() + Pt(0.5), patch, box.height() - Pt(1)),
          fill.color());
    }
    painter.drawText(box, Qt::AlignCenter, part.label);
  }
  if (!Schedule()) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Outline, Pt(0.75)));
  painter.drawRect(bar);
}

// A mark at each cut of a run wide enough: a saw cut shows as the white of the gap it leaves,
// pieces without one as their outline.
void PlanDrawing::PaintMarks(QPainter& painter, const BarPart& part, QRectF box) const {
  // Needed for more than speed: with a pitch of 0 the loop below would not end.
  if (part.mark_pitch <= 0) return;
  const bool sawn = job_.saw_cut > 0;
  // Flat caps end the lines at the bar's edges; square ones would stick out by half the pen's
  // width.
  painter.setPen(
      QPen(sawn ? QColor(Qt::white) : Outline, part.mark_width, Qt::SolidLine, Qt::FlatCap));
  QVector<QLineF> marks;
  const double cut = sawn ? job_.saw_cut.ToDouble() * scale_ : 0;
  // Each line stands in the middle of the cut that closes a pitch: with a pitch of 50 and a cut of
  // 4 as drawn, at 48, 98 and so on from the left. Without a saw cut they stand on the pitches
  // themselves.
  for (double x = box.left() + part.mark_pitch - cut / 2; x < box.right(); x += part.mark_pitch) {
    marks.append(QLineF(x, box.top(), x, box.bottom()));
  }
  painter.drawLines(marks);
}

// Hatched by hand: a pattern brush is drawn in device pixels and vanishes on a fine printer.
void PlanDrawing::PaintHatch(QPainter& painter, QRectF box) const {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  // Intersecting keeps a clip the painter already has, such as a window's exposed area; restore
  // below puts that clip back.
  painter.setClipRect(box, Qt::IntersectClip);
  painter.setPen(QPen(QColor(90, 90, 90), Pt(0.6)));
  const double step = Pt(4);
  // The lines lean right by the height of the box, so they start that far to its left; otherwise
  // the upper left corner would stay white. The clip cuts off what lies outside.
  for (double x = box.left() - box.height(); x < box.right(); x += step) {
    painter.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
  }
  painter.restore();
}

// The schedule's offcut: its length in it, or beside a bar shorter than the longest where there
// is room; else the caption under the bar gives it in words.
void PlanDrawing::PaintOffcut(QPainter& painter, double offcut, QRectF box,
                              double right_edge) const {
  PaintHatch(painter, box);
  const QFont font = LabelFont();
  const QFontMetricsF metrics(font, &device_);
  const QString label = Length(offcut);
  const double text_width = metrics.horizontalAdvance(label) + Pt(4);
  QRectF place;
  // The 4 points in the width are a margin round the figure, so the white patch stands clear of
  // it.
  if (text_width <= box.width()) {
    place = QRectF(box.center().x() - text_width / 2, box.center().y() - metrics.height() / 2,
                   text_width, metrics.height());
  } else if (box.right() + Pt(3) + text_width <= right_edge) {
    // Beside the bar there must be room up to the right edge after a gap of 3 points. The longest
    // bar ends a point short of that edge, so its offcut does not get this place.
    place = QRectF(box.right() + Pt(3), box.center().y() - metrics.height() / 2, text_width,
                   metrics.height());
  } else {
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(place);
  painter.setFont(font);
  painter.setPen(Ink);
  painter.drawText(place, Qt::AlignCenter, label);
}

// The schedule's key names every length and the offcut; the workshop's every part row.
std::vector<QString> PlanDrawing::KeyTexts() const {
  std::vector<QString> texts;
  for (const PartRow& part : job_.parts) {
    if (Schedule()) {
      texts.push_back(
          QString("%1: %2 pieces").arg(Length(part.length.ToDouble())).arg(part.quantity));
    } else {
      const QString text =
          Length(part.length.ToDouble()) + ": " + Plural(part.quantity, "piece", "pieces");
      texts.push_back(part.name.empty() ? text : Name(part.name) + ", " + text);
    }
  }
  // One text per part row and then the offcut: PaintKey tells a piece from the offcut by this
  // position.
  if (Schedule()) texts.emplace_back("offcut");
  return texts;
}

// Each entry's place, (x, y) from the key's top left: the schedule's in rows that fit the width,
// the workshop's in two columns.
std::vector<QPointF> PlanDrawing::KeyPlaces(double* height) const {
  const QFont font = PlanFont(TextPoints);
  const QFontMetricsF metrics(font, &device_);
  const double line = Line(font) * (Schedule() ? 1.3 : 1.2);
  const std::vector<QString> texts = KeyTexts();
  std::vector<QPointF> places;
  double x = 0, y = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!Schedule()) {
      // Fills the columns in turn: entry 5, counted from 0, goes to the right column of the third
      // line.
      places.emplace_back(static_cast<double>(i % 2) * width_ / 2,
                          static_cast<double>(i / 2) * line);
      continue;
    }
    // 16 points for the swatch and its gap, as PaintKey sets the text, and 14 before the next
    // entry.
    const double entry = Pt(16) + metrics.horizontalAdvance(texts[i]) + Pt(14);
    // With a width of 400 and entries of 150 the third would end at 450, so it starts a new row.
    // Testing x keeps an entry wider than the whole drawing from leaving an empty row above it.
    if (x > 0 && x + entry > width_) {
      x = 0;
      y += line;
    }
    places.emplace_back(x, y);
    x += entry;
  }
  // The schedule's y is the top of its last row, hence one line more. The workshop's halves round
  // up, so 5 entries take 3 lines.
  if (height != nullptr) {
    *height =
        Schedule() ? y + line : static_cast<double>((texts.size() + 1) / 2) * Line(font) * 1.2;
  }
  return places;
}

void PlanDrawing::PaintKey(QPainter& painter, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  // Must be the same line height as in KeyPlaces, or swatches and texts drift out of their rows.
  const double line = Line(font) * (Schedule() ? 1.3 : 1.2);
  const std::vector<QString> texts = KeyTexts();
  const std::vector<QPointF> places = KeyPlaces(nullptr);
  painter.setFont(font);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const QPointF p = at + places[i];
    const bool piece = i < job_.parts.size();
    const QRectF swatch = Schedule() ? QRectF(p.x(), p.y() + (line - Pt(10)) / 2, Pt(12), Pt(10))
                                     : QRectF(p.x(), p.y() + line * 0.15, Pt(16), line * 0.7);
    if (piece) {
      painter.setPen(QPen(Outline, Pt(0.5)));
      painter.setBrush(Schedule() ? PieceColour(static_cast<int>(i) + 1) : JobPartColour(i));
      painter.drawRect(swatch);
    } else {
      // PaintHatch restores the pen and brush it found, so the outline sets its own. An empty
      // brush keeps the outline from covering the hatching.
      PaintHatch(painter, swatch);
      painter.setPen(QPen(Outline, Pt(0.5)));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(swatch);
    }
    painter.setPen(Ink);
    // The workshop's text starts 21 points into its column (16 of swatch, 5 of gap) and is 24
    // narrower than it, which leaves 3 points before the next column.
    const QRectF place = Schedule()
                             ? QRectF(p.x() + Pt(16), p.y(), width_, line)
                             : QRectF(swatch.right() + Pt(5), p.y(), width_ / 2 - Pt(24), line);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
  }
}

// The rows of the block, a wrapped one broken to the width.
std::vector<TextRow> PlanDrawing::RowsOf(const TextBlock& block) const {
  if (!block.wrap || block.rows.empty()) return block.rows;
  const QFontMetricsF metrics(PlanFont(TextPoints), &device_);
  std::vector<TextRow> rows;
  QString line;
  for (const QString& word : block.rows.front().text.split(' ')) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    // A word is taken onto an empty line even if it is too long, so no empty row is pushed before
    // it; the loop below then breaks it.
    if (metrics.horizontalAdvance(longer) <= width_ || line.isEmpty()) {
      line = longer;
    } else {
      rows.push_back({"", line});
      line = word;
    }
    // Breaks a word wider than the line between characters. Each pass takes at least one character
    // off, and a single one is left alone even if too wide, so the loop ends at any width.
    while (metrics.horizontalAdvance(line) > width_ && line.size() > 1) {
      int fit = static_cast<int>(line.size()) - 1;
      while (fit > 1 && metrics.horizontalAdvance(line.left(fit)) > width_) --fit;
      rows.push_back({"", line.left(fit)});
      line = line.mid(fit);
    }
  }
  if (!line.isEmpty()) rows.push_back({"", line});
  return rows;
}

void PlanDrawing::PaintRows(QPainter& painter, const std::vector<TextRow>& rows, QPointF at) const {
  const QFont font = PlanFont(TextPoints);
  const QFont bold = PlanFont(TextPoints, true);
  const double line = Line(font);
  double column = 0;
  // The texts beside labels line up behind the widest label in bold, plus 12 points.
  for (const TextRow& row : rows) {
    column = std::max(column, QFontMetricsF(bold, &device_).horizontalAdvance(row.label));
  }
  column += Pt(12);
  painter.setPen(Ink);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QRectF place(at.x(), at.y() + static_cast<double>(r) * line, width_, line);
    if (!rows[r].label.isEmpty()) {
      painter.setFont(bold);
      painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, rows[r].label);
    }
    painter.setFont(font);
    // A row without a label starts at the left edge and has the whole width, which is the width
    // RowsOf wraps to.
    painter.drawText(place.adjusted(rows[r].label.isEmpty() ? 0 : column, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, rows[r].text);
  }
}

}  // namespace tresvane
