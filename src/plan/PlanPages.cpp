#include "plan/PlanPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>

#include "model/TextFiles.h"
#include "model/Tolerances.h"
#include "plan/PageFooter.h"
#include "report/IsolatedName.h"
#include "report/LabelTexts.h"

namespace tresvane {

namespace {

constexpr double LargestReportPoints = 10;
constexpr double SmallestReportPoints = 4;

// A block of text that must go on over a page takes at least this many rows with it.
constexpr int LeastLinesTogether = 2;

// Device units for a size in points: 12 points at 1200 dots per inch are 12 * 1200 / 72 = 200
// units.
double Pt(const QPaintDevice& device, double points) {
  return points * device.logicalDpiY() / 72.0;
}

// The report's lines in a face sized so its first line fits the width; a longer line (the
// reference note) wraps.
struct ReportText {
  QFont font;
  double line_height = 0;
  QStringList lines;
};

// Measures an M at the largest size and scales that size by how much of the width the first line
// would take. With an advance of 100 units, 80 columns and a width of 6000, that is 10 * 6000 /
// 8000 * 0.995, about 7.46 points. The columns are counted in bytes, so a first line with
// non-ASCII characters gets a somewhat smaller face.
ReportText LayReport(const std::vector<std::string>& report, const QPaintDevice& device,
                     double width) {
  ReportText text;
  const QFontMetricsF probe(ReportFont(LargestReportPoints), &device);
  const double advance = std::max(1.0, probe.horizontalAdvance(QLatin1Char('M')));
  const double columns = report.empty() ? 1.0 : std::max<double>(1, report.front().size());
  // A hair under the exact fit, so rounding of the face's metrics never clips the last column.
  const double points = std::clamp(LargestReportPoints * width / (columns * advance) * 0.995,
                                   SmallestReportPoints, LargestReportPoints);
  text.font = ReportFont(points);
  const QFontMetricsF metrics(text.font, &device);
  text.line_height = metrics.lineSpacing();
  // At least one character per line: with a fit of 0 the loop below would take nothing off the
  // line and run forever.
  const auto fit = static_cast<qsizetype>(
      std::max(1.0, width / std::max(1.0, metrics.horizontalAdvance(QLatin1Char('M')))));
  for (const std::string& raw : report) {
    QString line = QString::fromUtf8(raw);
    // The body runs once even for an empty line, so blank lines of the report keep their place.
    // With a fit of 100, a line of 250 characters becomes three of 100, 100 and 50.
    do {
      text.lines << line.left(fit);
      line = line.mid(fit);
    } while (!line.isEmpty());
  }
  return text;
}

double HeadingRoom(const PlanDrawing& drawing, int b) {
  const int heading = drawing.HeadingOf(b);
  return heading >= 0 ? drawing.BlockHeight(heading) + drawing.Spacing() : 0;
}

// The height block b needs where it starts: itself and the blocks it keeps with; where those do
// not fit on a page at all, up to the first block of lines, and of that only its first lines.
double NeededFrom(const PlanDrawing& drawing, int b, double height) {
  double whole = drawing.BlockHeight(b);
  for (int next = b; drawing.KeepWithNext(next) && next + 1 < drawing.BlockCount(); ++next) {
    whole += drawing.Spacing() + drawing.BlockHeight(next + 1);
  }
  if (whole + HeadingRoom(drawing, b) <= height) return whole;
  double needed = 0;
  for (int c = b;; ++c) {
    if (drawing.LineCount(c) > 0) {
      return needed +
             std::min(drawing.BlockHeight(c), LeastLinesTogether * drawing.TextLineHeight());
    }
    needed += drawing.BlockHeight(c);
    if (!drawing.KeepWithNext(c) || c + 1 >= drawing.BlockCount()) return needed;
    needed += drawing.Spacing();
  }
}

// Where each part of the pages stands: a block of the drawing (or some of its lines), the
// report's heading or one of its lines, or a block of the cut list, at a height on its page.
struct Placed {
  enum class Kind { Drawing, ReportHeading, ReportLine, ReportGap, CutList, Order } kind;
  PlacedBlock block;
};
using Page = std::vector<Placed>;

class PageFlow {
 public:
  // Begins with one page, so there is a last page to place on, and content with neither plan nor
  // report still yields a page with its footer.
  explicit PageFlow(double height) : height_(height) { pages_.emplace_back(); }

  // Starts a new page unless the part fits in what is left of this one (or the page is empty).
  void Place(Placed::Kind kind, int index, double needed, double advance) {
    if (y_ > 0 && y_ + needed > height_) NewPage();
    Put({kind, {index, y_}}, advance);
  }
  void Put(Placed part, double advance) {
    pages_.back().push_back(part);
    y_ += advance;
  }
  void NewPage() {
    pages_.emplace_back();
    y_ = 0;
  }
  double Left() const { return height_ - y_; }
  bool PageEmpty() const { return y_ == 0; }
  const std::vector<Page>& Pages() const { return pages_; }

  void PlaceDrawing(const PlanDrawing& drawing) {
    for (int b = 0; b < drawing.BlockCount(); ++b) {
      if (y_ > 0 && y_ + NeededFrom(drawing, b, height_) > height_) NewPage(drawing, b);
      if (drawing.LineCount(b) > 0 && y_ + drawing.BlockHeight(b) > height_) {
        PlaceLines(drawing, b);
        continue;
      }
      Put({Placed::Kind::Drawing, {b, y_}}, drawing.BlockHeight(b) + drawing.Spacing());
    }
  }

  // The cut list's pages, from a page of their own; the order's the same.
  void PlaceCutList(const CutListDrawing& list) {
    PlacePages(Placed::Kind::CutList, CutListPages(list, height_));
  }
  void PlaceOrder(const OrderSummaryDrawing& order) {
    PlacePages(Placed::Kind::Order, OrderSummaryPages(order, height_));
  }

 private:
  void PlacePages(Placed::Kind kind, const std::vector<std::vector<PlacedBlock>>& pages) {
    for (const std::vector<PlacedBlock>& page : pages) {
      if (!pages_.back().empty()) NewPage();
      for (const PlacedBlock& block : page) pages_.back().push_back({kind, block});
    }
  }

  // A new page; one that goes on with a stock row's steps shows its heading again.
  void NewPage(const PlanDrawing& drawing, int b) {
    NewPage();
    if (const int heading = drawing.HeadingOf(b); heading >= 0) {
      Put({Placed::Kind::Drawing, {heading, y_}}, drawing.BlockHeight(heading) + drawing.Spacing());
    }
  }

  // The lines of block b, as many on each page as fit.
  void PlaceLines(const PlanDrawing& drawing, int b) {
    const int count = drawing.LineCount(b);
    const double line = drawing.TextLineHeight();
    for (int first = 0; first < count;) {
      const int fit = static_cast<int>((height_ - y_) / line + RoundingSlack);
      if (fit < std::min(LeastLinesTogether, count - first) && y_ > 0) {
        NewPage(drawing, b);
        continue;
      }
      const int take = std::clamp(fit, 1, count - first);
      Put({Placed::Kind::Drawing, {b, y_, first, take}}, take * line);
      first += take;
      if (first < count) NewPage(drawing, b);
    }
    y_ += drawing.Spacing();
  }

  double height_;
  double y_ = 0;
  std::vector<Page> pages_;
};

// One part of the pages laid out: its drawing, its report in its face, its cut list, and its
// pages.
struct LaidOut {
  std::optional<PlanDrawing> drawing;
  ReportText report;
  std::optional<CutListDrawing> cut_list;
  std::optional<OrderSummaryDrawing> order;
  std::vector<Page> pages;
};

std::unique_ptr<LaidOut> LayOut(QPagedPaintDevice& device, const PlanPagesPart& part,
                                double heading, double footer) {
  auto laid = std::make_unique<LaidOut>();
  const double width = device.width();
  PageFlow flow(device.height() - footer);
  if (part.order) {
    laid->order.emplace(*part.order, device, width);
    flow.PlaceOrder(*laid->order);
  }
  if (part.plan) {
    laid->drawing.emplace(*part.plan, device, width);
    flow.PlaceDrawing(*laid->drawing);
  }
  laid->report = LayReport(part.report, device, width);
  const ReportText& report = laid->report;
  if (!part.report.empty()) {
    const double whole = heading + report.line_height * static_cast<double>(report.lines.size());
    // The report follows the plan on its last page when all of it fits there.
    if (!flow.PageEmpty() && whole + Pt(device, 12) > flow.Left()) flow.NewPage();
    if (!flow.PageEmpty()) flow.Place(Placed::Kind::ReportGap, 0, 0, Pt(device, 12));
    flow.Place(Placed::Kind::ReportHeading, 0, heading + report.line_height, heading);
    for (int i = 0; i < report.lines.size(); ++i) {
      flow.Place(Placed::Kind::ReportLine, i, report.line_height, report.line_height);
    }
  }
  // The operator's cut list of the plan follows on pages of its own.
  if (part.plan && !part.plan->plan.steps.empty()) {
    laid->cut_list.emplace(part.plan->job, part.plan->plan, device, width,
                           part.plan->look.material);
    flow.PlaceCutList(*laid->cut_list);
  }
  laid->pages = flow.Pages();
  return laid;
}

// A block of the drawing or of the cut list where it stands, whole or some of its lines.
template <typename Drawing>
void PaintBlockAt(QPainter& painter, const Drawing& drawing, const PlacedBlock& at) {
  if (at.lines < 0) {
    drawing.PaintBlock(painter, at.block, QPointF(0, at.y));
  } else {
    drawing.PaintBlockLines(painter, at.block, at.first_line, at.lines, QPointF(0, at.y));
  }
}

void PaintPlaced(QPainter& painter, const PlanPagesPart& part, const LaidOut& laid,
                 const Placed& placed, double width, const QFont& heading_font, double heading) {
  const PlacedBlock& at = placed.block;
  switch (placed.kind) {
    case Placed::Kind::Drawing:
      PaintBlockAt(painter, *laid.drawing, at);
      break;
    case Placed::Kind::CutList:
      PaintBlockAt(painter, *laid.cut_list, at);
      break;
    case Placed::Kind::Order:
      laid.order->PaintBlock(painter, at.block, QPointF(0, at.y));
      break;
    case Placed::Kind::ReportHeading:
      painter.setFont(heading_font);
      painter.setPen(QColor(30, 30, 30));
      painter.drawText(QRectF(0, at.y, width, heading), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromStdString(part.report_heading));
      break;
    case Placed::Kind::ReportLine:
      painter.setFont(laid.report.font);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(0, at.y, width, laid.report.line_height),
                       Qt::AlignLeft | Qt::AlignVCenter, laid.report.lines[at.block]);
      break;
    case Placed::Kind::ReportGap:
      break;
  }
}

}  // namespace

PlanPagesPart PagesOf(const PlanPagesContent& content) {
  PlanPagesPart part;
  part.report = content.report;
  part.report_heading = content.report_heading;
  part.date = content.date;
  part.footer = content.find ? "Tresvane cutting plan" : "Tresvane report";
  part.title = content.find ? "Cutting plan" : "Report";
  if (content.find) {
    part.plan = ScheduleToDraw(content.find->problem, content.find->plan, content.plan_title);
    if (content.find->problem.saw_cut != 0) {
      part.footer += "  ·  Saw cut " + LengthText(content.find->problem.saw_cut);
    }
  }
  part.cut_list_footer = part.footer;
  return part;
}

PlanPagesPart PagesOf(const Job& job, const JobPlan& plan, const std::string& date,
                      const std::string& material) {
  PlanPagesPart part;
  part.plan = PlanToDraw{job, plan, WorkshopLook(job, plan, PlanHeading::WithVerdict, material)};
  part.date = date;
  QString name = job.name.empty() ? "" : "  ·  " + QString::fromStdString(IsolatedName(job.name));
  if (!material.empty()) name += "  ·  " + QString::fromStdString(IsolatedName(material));
  part.footer = "Tresvane cutting plan" + name;
  part.cut_list_footer = "Tresvane cut list" + name;
  part.title = job.name.empty() ? QString("Cutting plan") : QString::fromStdString(job.name);
  return part;
}

std::vector<PlanPagesPart> PagesOfOrder(const Order& order, const OrderPlan& plan,
                                        const std::string& date) {
  if (IsPlainJob(order)) return {PagesOf(JobOfMaterial(order, 0), plan.materials.at(0), date)};
  PlanPagesPart summary;
  summary.order = OrderToDraw{order, plan, true};
  summary.date = date;
  const QString name =
      order.name.empty() ? "" : "  ·  " + QString::fromStdString(IsolatedName(order.name));
  summary.footer = "Tresvane order" + name;
  summary.cut_list_footer = summary.footer;
  summary.title = order.name.empty() ? QString("Order") : QString::fromStdString(order.name);
  std::vector<PlanPagesPart> parts = {summary};
  for (std::size_t m = 0; m < order.materials.size() && m < plan.materials.size(); ++m) {
    parts.push_back(
        PagesOf(MaterialUnderOrder(order, m), plan.materials[m], date, order.materials[m].name));
  }
  return parts;
}

std::vector<std::vector<PlacedBlock>> PlanPageBlocks(const PlanDrawing& drawing, double height) {
  PageFlow flow(height);
  flow.PlaceDrawing(drawing);
  std::vector<std::vector<PlacedBlock>> pages;
  for (const Page& page : flow.Pages()) {
    pages.emplace_back();
    for (const Placed& placed : page) pages.back().push_back(placed.block);
  }
  return pages;
}

QPageLayout DefaultPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

int PaintPlanPages(QPagedPaintDevice& device, const std::vector<PlanPagesPart>& parts) {
  const double width = device.width();
  const QFont heading_font = PlanFont(10, true);
  const double heading = QFontMetricsF(heading_font, &device).lineSpacing() * 1.4;
  const double footer = PageFooterHeight(device);
  std::vector<std::unique_ptr<LaidOut>> laid;
  int total = 0;
  for (const PlanPagesPart& part : parts) {
    laid.push_back(LayOut(device, part, heading, footer));
    total += static_cast<int>(laid.back()->pages.size());
  }

  QPainter painter;
  if (!painter.begin(&device)) return 0;
  int number = 0;
  for (std::size_t n = 0; n < parts.size(); ++n) {
    for (const Page& page : laid[n]->pages) {
      if (number > 0) device.newPage();
      ++number;
      bool cut_list = false;
      for (const Placed& placed : page) {
        PaintPlaced(painter, parts[n], *laid[n], placed, width, heading_font, heading);
        cut_list = cut_list || placed.kind == Placed::Kind::CutList;
      }
      PaintPageFooter(painter, device, cut_list ? parts[n].cut_list_footer : parts[n].footer,
                      number, total, parts[n].date);
    }
  }
  painter.end();
  return number;
}

QByteArray PlanPdf(const std::vector<PlanPagesPart>& parts, const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(parts.empty() ? QString("Report") : parts.front().title);
    writer.setCreator("Tresvane");
    if (PaintPlanPages(writer, parts) == 0) return {};
  }
  return buffer.data();
}

FileOutcome WritePlanPdf(const std::filesystem::path& file, const std::vector<PlanPagesPart>& parts,
                         const QPageLayout& layout) {
  const QByteArray pdf = PlanPdf(parts, layout);
  if (pdf.isEmpty()) return {false, "its pages could not be drawn"};
  return WriteBytesReplacing(
      file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace tresvane
