#pragma once

// The pages that Print and Save as PDF put on paper: a plan's drawing on as many pages as it
// needs, no step split between two, then (for the main window's plan) its report in a
// fixed-pitch face sized so its table fits the page width, then the operator's cut list of the
// plan on pages of its own; a footer with the page number and the date on every page. An order
// of materials has pages of its own first: its totals and its shopping list.

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FileAccess.h"
#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "model/Plan.h"
#include "plan/CutListDrawing.h"
#include "plan/OrderSummaryDrawing.h"
#include "plan/PlanDrawing.h"

class QPagedPaintDevice;

namespace tresvane {

// One part of the pages, from a new page: the plan's drawing, the report's lines and the cut
// list, or what an order of materials comes to, each page with the footer's left text.
struct PlanPagesPart {
  std::optional<PlanToDraw> plan;    // none: the report pages alone
  std::optional<OrderToDraw> order;  // the order's totals and shopping list
  std::vector<std::string> report;   // none for a job's plan
  std::string report_heading;
  std::string date;         // for the footer, such as "18-Dec-2026"
  QString footer;           // of the plan's and the report's pages
  QString cut_list_footer;  // of the cut list's pages
  QString title;            // of the document, when the part comes first
};

// The main window's plan and its report as it shows them.
struct PlanPagesContent {
  std::optional<SolvedFind> find;   // no plan: the report pages alone
  std::vector<std::string> report;  // the lines of "last.sol"
  std::string date;
  std::string report_heading = "Report (last.sol)";
  std::string plan_title = "Cutting plan";
};

// The pages of the main window's plan and report.
PlanPagesPart PagesOf(const PlanPagesContent& content);
// The pages of a job's plan, the job named in the footer and the document's title; of a material
// of an order, the material named with it.
PlanPagesPart PagesOf(const Job& job, const JobPlan& plan, const std::string& date,
                      const std::string& material = {});

// The pages of an order: a plain job's as PagesOf the job; an order of materials, first what the
// order comes to (its totals and its shopping list), then each material's plan and cut list.
std::vector<PlanPagesPart> PagesOfOrder(const Order& order, const OrderPlan& plan,
                                        const std::string& date);

// The drawing's blocks on pages of the given height, where each stands on its page: no block
// split, a heading with its first step and, in the workshop's look, again above its steps on a
// new page, and blocks of text going on between their rows.
std::vector<std::vector<PlacedBlock>> PlanPageBlocks(const PlanDrawing& drawing, double height);

// A4 portrait with margins of 15 mm.
QPageLayout DefaultPageLayout();

// Paints the parts one after another onto the device (a printer or a PDF writer), each from a
// new page, the pages numbered through, and returns how many there were; 0 when the device
// cannot be painted on.
int PaintPlanPages(QPagedPaintDevice& device, const std::vector<PlanPagesPart>& parts);

// The same pages as the bytes of a PDF file in the given layout; empty when painting failed.
QByteArray PlanPdf(const std::vector<PlanPagesPart>& parts, const QPageLayout& layout);

// Writes PlanPdf to the file, complete or not at all; not ok, with the reason, when nothing
// could be written (the pages could not be drawn, or the file's own reason).
FileOutcome WritePlanPdf(const std::filesystem::path& file, const std::vector<PlanPagesPart>& parts,
                         const QPageLayout& layout);

}  // namespace tresvane
