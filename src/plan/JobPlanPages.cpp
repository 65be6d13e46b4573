/*
 * Breaks the plan drawing into pages and paints them, followed by the cut list, on a paged device
 * or into a PDF. Placement is worked out first as lists of blocks with their heights on the page,
 * and painting only follows those lists, so the number of pages is known before the first footer
 * is drawn. NeededFrom decides when a page must end, PageFlow keeps the current page and position,
 * and the PDF functions wrap the painting in a memory buffer.
 */
#include "plan/JobPlanPages.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <vector>

#include "model/TextFiles.h"
#include "model/Tolerances.h"
#include "plan/CutListDrawing.h"
#include "plan/JobPlanDrawing.h"
#include "plan/PageFooter.h"
#include "plan/PlanDrawing.h"
#include "report/IsolatedName.h"

namespace tresvane {

namespace {

// A block of lines that must go on over a page takes at least this many lines with it.
constexpr int LeastLinesTogether = 2;

// Room for the stock heading that NewPage repeats above a step; 0 for other blocks.
double HeadingRoom(const JobPlanDrawing& drawing, int b) {
  const int heading = drawing.HeadingOf(b);
  return heading >= 0 ? drawing.BlockHeight(heading) + drawing.Spacing() : 0;
}

// The height block b needs where it starts: itself and the blocks it keeps with; where those do
// not fit on a page at all, up to the first block of lines, and of that only its first lines.
double NeededFrom(const JobPlanDrawing& drawing, int b, double height) {
  double whole = drawing.BlockHeight(b);
  for (int next = b; drawing.KeepWithNext(next) && next + 1 < drawing.BlockCount(); ++next) {
    whole += drawing.Spacing() + drawing.BlockHeight(next + 1);
  }
  // The heading counts only in this test, which asks whether the chain would fit on a fresh page.
  // It is left out of the result, because on the current page it already stands above.
  if (whole + HeadingRoom(drawing, b) <= height) return whole;
  // The chain is too tall for one page, so only its start is kept together. On a page of 700, with
  // a step of 60, a key of 50, totals of 600 in lines of 12 and gaps of 6, the whole is 722, so 60
  // + 6 + 50 + 6 + 24 = 146 is asked for.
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

// Starts with one empty page. The position y is where the next block goes, with the gap after the
// previous block already added.
struct PageFlow {
  const JobPlanDrawing& drawing;
  std::vector<std::vector<PlacedBlock>> pages{1};
  double y = 0;

  // A new page; one that goes on with a stock row's steps shows its heading again.
  void NewPage(int b) {
    pages.emplace_back();
    y = 0;
    if (const int heading = drawing.HeadingOf(b); heading >= 0) {
      pages.back().push_back({heading, y});
      y += drawing.BlockHeight(heading) + drawing.Spacing();
    }
  }

  // The lines of block b, as many on each page as fit.
  void PlaceLines(int b, double height) {
    const int count = drawing.LineCount(b);
    const double line = drawing.TextLineHeight();
    for (int first = 0; first < count;) {
      // The slack is added before truncation, so that lines which fit exactly are not lost to a
      // rounding error.
      const int fit = static_cast<int>((height - y) / line + RoundingSlack);
      // Too few lines would stand here, so the block moves to a new page. The test for y > 0 stops
      // this from repeating for ever on a page that is already empty.
      if (fit < std::min(LeastLinesTogether, count - first) && y > 0) {
        NewPage(b);
        continue;
      }
      // At least one line is taken, so the loop ends even where a page is lower than a line. With
      // 10 lines and room for 6, this page takes 6 and the next 4.
      const int take = std::clamp(fit, 1, count - first);
      pages.back().push_back({b, y, first, take});
      y += take * line;
      first += take;
      if (first < count) NewPage(b);
    }
    y += drawing.Spacing();
  }
};

}  // namespace

std::vector<std::vector<PlacedBlock>> JobPlanPageBlocks(const JobPlanDrawing& drawing,
                                                        double height) {
  PageFlow flow{drawing};
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    // An empty page is never left behind, however tall the block is.
    if (flow.y > 0 && flow.y + NeededFrom(drawing, b, height) > height) flow.NewPage(b);
    // Tested after the possible page break, so a block of lines is split only when it does not fit
    // where it now starts.
    if (drawing.LineCount(b) > 0 && flow.y + drawing.BlockHeight(b) > height) {
      flow.PlaceLines(b, height);
      continue;
    }
    flow.pages.back().push_back({b, flow.y});
    flow.y += drawing.BlockHeight(b) + drawing.Spacing();
  }
  return flow.pages;
}

// Returns the number of pages painted, or 0 if the device cannot be painted on.
int PaintJobPlanPages(QPagedPaintDevice& device, const Job& job, const JobPlan& plan,
                      const std::string& date) {
  const JobPlanDrawing drawing(job, plan, device, device.width());
  const double footer = PageFooterHeight(device);
  // The footer's height is taken off here, so blocks stay clear of it.
  const auto pages = JobPlanPageBlocks(drawing, device.height() - footer);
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
    // The device already stands on its first page, so a new one is asked for only from the second
    // on.
    if (number++ > 0) device.newPage();
    for (const PlacedBlock& placed : page) {
      if (placed.lines < 0) {
        drawing.PaintBlock(painter, placed.block, QPointF(0, placed.y));
      } else {
        drawing.PaintBlockLines(painter, placed.block, placed.first_line, placed.lines,
                                QPointF(0, placed.y));
      }
    }
    PaintPageFooter(painter, device, "Tresvane cutting plan" + name, number, total, date);
  }
  for (const auto& page : cut_pages) {
    // Needs no such test, since the plan always fills at least one page before this.
    device.newPage();
    ++number;
    for (const PlacedBlock& placed : page) {
      if (placed.lines < 0) {
        cut_list.PaintBlock(painter, placed.block, QPointF(0, placed.y));
      } else {
        cut_list.PaintGroupRows(painter, placed.block, placed.first_line, placed.lines,
                                QPointF(0, placed.y));
      }
    }
    PaintPageFooter(painter, device, "Tresvane cut list" + name, number, total, date);
  }
  painter.end();
  return total;
}

// The bare name, without the isolation used in the drawing and the footers.
QString JobPlanTitle(const Job& job) {
  return job.name.empty() ? QString("Cutting plan") : QString::fromStdString(job.name);
}

QByteArray JobPlanPdf(const Job& job, const JobPlan& plan, const std::string& date,
                      const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(JobPlanTitle(job));
    writer.setCreator("Tresvane");
    if (PaintJobPlanPages(writer, job, plan, date) == 0) return {};
  }
  return buffer.data();
}

FileOutcome WriteJobPlanPdf(const std::filesystem::path& file, const Job& job, const JobPlan& plan,
                            const std::string& date, const QPageLayout& layout) {
  const QByteArray pdf = JobPlanPdf(job, plan, date, layout);
  // The pages are drawn in memory first, so a failure here returns before the file is touched.
  if (pdf.isEmpty()) return {false, "its pages could not be drawn"};
  return WriteBytesReplacing(
      file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace tresvane
