#include "plan/JobPlanPages.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "model/TextFiles.h"
#include "plan/CutListDrawing.h"
#include "plan/JobPlanDrawing.h"
#include "plan/PageFooter.h"
#include "plan/PlanDrawing.h"
#include "report/IsolatedName.h"

namespace tresvane {

namespace {

struct Placed {
  int block;
  double y;
};

// The blocks of the drawing on pages of the given height: a block that does not fit what is left
// starts a new page, and a heading goes with the block after it.
std::vector<std::vector<Placed>> Paginate(const JobPlanDrawing& drawing, double height) {
  std::vector<std::vector<Placed>> pages(1);
  double y = 0;
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    double needed = drawing.BlockHeight(b);
    if (drawing.KeepWithNext(b) && b + 1 < drawing.BlockCount()) {
      needed += drawing.Spacing() + drawing.BlockHeight(b + 1);
    }
    if (y > 0 && y + needed > height) {
      pages.emplace_back();
      y = 0;
      // A stock row's steps that go on over the page keep its heading above them.
      if (const int heading = drawing.HeadingOf(b); heading >= 0) {
        pages.back().push_back({heading, y});
        y += drawing.BlockHeight(heading) + drawing.Spacing();
      }
    }
    pages.back().push_back({b, y});
    y += drawing.BlockHeight(b) + drawing.Spacing();
  }
  return pages;
}

}  // namespace

int PaintJobPlanPages(QPagedPaintDevice& device, const Job& job, const JobPlan& plan,
                      const std::string& date) {
  const JobPlanDrawing drawing(job, plan, device, device.width());
  const double footer = PageFooterHeight(device);
  const auto pages = Paginate(drawing, device.height() - footer);
  // The operator's cut list follows on pages of its own.
  const CutListDrawing cut_list(job, plan, device, device.width());
  const auto cut_pages = plan.steps.empty() ? std::vector<std::vector<PlacedBlock>>{}
                                            : CutListPages(cut_list, device.height() - footer);
  const QString name =
      job.name.empty() ? "" : "  ·  " + QString::fromStdString(IsolatedName(job.name));
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const int total = static_cast<int>(pages.size() + cut_pages.size());
  int number = 0;
  for (const auto& page : pages) {
    if (number++ > 0) device.newPage();
    for (const Placed& placed : page) {
      drawing.PaintBlock(painter, placed.block, QPointF(0, placed.y));
    }
    PaintPageFooter(painter, device, "Tresvane cutting plan" + name, number, total, date);
  }
  for (const auto& page : cut_pages) {
    device.newPage();
    ++number;
    for (const PlacedBlock& placed : page) {
      cut_list.PaintBlock(painter, placed.block, QPointF(0, placed.y));
    }
    PaintPageFooter(painter, device, "Tresvane cut list" + name, number, total, date);
  }
  painter.end();
  return total;
}

QByteArray JobPlanPdf(const Job& job, const JobPlan& plan, const std::string& date,
                      const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(job.name.empty() ? "Cutting plan" : QString::fromUtf8(job.name));
    writer.setCreator("Tresvane");
    if (PaintJobPlanPages(writer, job, plan, date) == 0) return {};
  }
  return buffer.data();
}

FileOutcome WriteJobPlanPdf(const std::filesystem::path& file, const Job& job, const JobPlan& plan,
                            const std::string& date, const QPageLayout& layout) {
  const QByteArray pdf = JobPlanPdf(job, plan, date, layout);
  if (pdf.isEmpty()) return {false, "its pages could not be drawn"};
  return WriteBytesReplacing(
      file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace tresvane
