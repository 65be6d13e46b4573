#include "plan/PlanPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>

#include "model/PlanAsJob.h"
#include "model/TextFiles.h"
#include "plan/CutListDrawing.h"
#include "plan/PageFooter.h"
#include "plan/PlanDrawing.h"

namespace tresvane {

namespace {

constexpr double LargestReportPoints = 10;
constexpr double SmallestReportPoints = 4;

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
  const auto fit = static_cast<qsizetype>(
      std::max(1.0, width / std::max(1.0, metrics.horizontalAdvance(QLatin1Char('M')))));
  for (const std::string& raw : report) {
    QString line = QString::fromUtf8(raw);
    do {
      text.lines << line.left(fit);
      line = line.mid(fit);
    } while (!line.isEmpty());
  }
  return text;
}

// Where each part of the pages stands: a block of the plan, the report's heading or one of its
// lines, at a height on its page.
struct Placed {
  enum class Kind { PlanBlock, ReportHeading, ReportLine, CutListBlock } kind;
  int index = 0;
  double y = 0;
};
using Page = std::vector<Placed>;

class PageFlow {
 public:
  explicit PageFlow(double height) : height_(height) { pages_.emplace_back(); }

  // Starts a new page unless the part fits in what is left of this one (or the page is empty).
  void Place(Placed part, double needed, double advance) {
    if (y_ > 0 && y_ + needed > height_) NewPage();
    part.y = y_;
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

 private:
  double height_;
  double y_ = 0;
  std::vector<Page> pages_;
};

QString FooterLeft(const PlanPagesContent& content) {
  QString left = content.find ? "Tresvane cutting plan" : "Tresvane report";
  if (content.find && content.find->problem.saw_cut != 0) {
    left += "  ·  Saw cut " + LengthText(content.find->problem.saw_cut);
  }
  return left;
}

}  // namespace

QPageLayout DefaultPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

int PaintPlanPages(QPagedPaintDevice& device, const PlanPagesContent& content) {
  return PaintPlanPages(device, std::vector<PlanPagesContent>{content});
}

namespace {

// One part of the pages laid out: its plan drawing, its report in its face, and its pages.
struct LaidOut {
  std::optional<PlanDrawing> drawing;
  ReportText report;
  std::optional<CutListDrawing> cut_list;
  std::vector<Page> pages;
};

std::unique_ptr<LaidOut> LayOut(QPagedPaintDevice& device, const PlanPagesContent& content,
                                double heading, double footer) {
  auto laid = std::make_unique<LaidOut>();
  const double width = device.width();
  PageFlow flow(device.height() - footer);
  if (content.find) {
    laid->drawing.emplace(content.find->problem, content.find->plan, device, width,
                          QString::fromStdString(content.plan_title));
    const PlanDrawing& drawing = *laid->drawing;
    for (int b = 0; b < drawing.BlockCount(); ++b) {
      double needed = drawing.BlockHeight(b);
      if (drawing.KeepWithNext(b) && b + 1 < drawing.BlockCount()) {
        needed += drawing.Spacing() + drawing.BlockHeight(b + 1);
      }
      flow.Place({Placed::Kind::PlanBlock, b}, needed, drawing.BlockHeight(b) + drawing.Spacing());
    }
  }
  laid->report = LayReport(content.report, device, width);
  const ReportText& report = laid->report;
  if (!content.report.empty()) {
    const double whole = heading + report.line_height * static_cast<double>(report.lines.size());
    // The report follows the plan on its last page when all of it fits there.
    if (!flow.PageEmpty() && whole + Pt(device, 12) > flow.Left()) flow.NewPage();
    if (!flow.PageEmpty()) flow.Place({Placed::Kind::ReportLine, -1}, 0, Pt(device, 12));
    flow.Place({Placed::Kind::ReportHeading, 0}, heading + report.line_height, heading);
    for (int i = 0; i < report.lines.size(); ++i) {
      flow.Place({Placed::Kind::ReportLine, i}, report.line_height, report.line_height);
    }
  }
  // The operator's cut list of the plan follows on pages of its own.
  if (content.find && !content.find->plan.steps.empty()) {
    const Problem& problem = content.find->problem;
    const Plan& plan = content.find->plan;
    laid->cut_list.emplace(JobOfProblem(problem, plan.method), JobPlanOfPlan(problem, plan), device,
                           width);
    const CutListDrawing& list = *laid->cut_list;
    if (!flow.PageEmpty()) flow.NewPage();
    for (int b = 0; b < list.BlockCount(); ++b) {
      flow.Place({Placed::Kind::CutListBlock, b}, list.BlockHeight(b),
                 list.BlockHeight(b) + list.Spacing());
    }
  }
  laid->pages = flow.Pages();
  return laid;
}

}  // namespace

int PaintPlanPages(QPagedPaintDevice& device, const std::vector<PlanPagesContent>& parts) {
  const double width = device.width();
  const QFont heading_font = PlanFont(10, true);
  const double heading = QFontMetricsF(heading_font, &device).lineSpacing() * 1.4;
  const double footer = PageFooterHeight(device);
  std::vector<std::unique_ptr<LaidOut>> laid;
  int total = 0;
  for (const PlanPagesContent& content : parts) {
    laid.push_back(LayOut(device, content, heading, footer));
    total += static_cast<int>(laid.back()->pages.size());
  }

  QPainter painter;
  if (!painter.begin(&device)) return 0;
  int number = 0;
  for (std::size_t n = 0; n < parts.size(); ++n) {
    const PlanPagesContent& content = parts[n];
    const LaidOut& part = *laid[n];
    const QString left = FooterLeft(content);
    for (const Page& page : part.pages) {
      if (number > 0) device.newPage();
      ++number;
      for (const Placed& placed : page) {
        switch (placed.kind) {
          case Placed::Kind::PlanBlock:
            part.drawing->PaintBlock(painter, placed.index, QPointF(0, placed.y));
            break;
          case Placed::Kind::ReportHeading:
            painter.setFont(heading_font);
            painter.setPen(QColor(30, 30, 30));
            painter.drawText(QRectF(0, placed.y, width, heading), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(content.report_heading));
            break;
          case Placed::Kind::CutListBlock:
            part.cut_list->PaintBlock(painter, placed.index, QPointF(0, placed.y));
            break;
          case Placed::Kind::ReportLine:
            if (placed.index < 0) break;  // the space between the plan and the report
            painter.setFont(part.report.font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, placed.y, width, part.report.line_height),
                             Qt::AlignLeft | Qt::AlignVCenter, part.report.lines[placed.index]);
            break;
        }
      }
      PaintPageFooter(painter, device, left, number, total, content.date);
    }
  }
  painter.end();
  return number;
}

QByteArray PlanPdf(const PlanPagesContent& content, const QPageLayout& layout) {
  return PlanPdf(std::vector<PlanPagesContent>{content}, layout);
}

QByteArray PlanPdf(const std::vector<PlanPagesContent>& parts, const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    const bool plan = !parts.empty() && parts.front().find.has_value();
    writer.setTitle(plan ? "Cutting plan" : "Report");
    writer.setCreator("Tresvane");
    if (PaintPlanPages(writer, parts) == 0) return {};
  }
  return buffer.data();
}

FileOutcome WritePlanPdf(const std::filesystem::path& file, const PlanPagesContent& content,
                         const QPageLayout& layout) {
  return WritePlanPdf(file, std::vector<PlanPagesContent>{content}, layout);
}

FileOutcome WritePlanPdf(const std::filesystem::path& file,
                         const std::vector<PlanPagesContent>& parts, const QPageLayout& layout) {
  const QByteArray pdf = PlanPdf(parts, layout);
  if (pdf.isEmpty()) return {false, "its pages could not be drawn"};
  return WriteBytesReplacing(
      file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace tresvane
