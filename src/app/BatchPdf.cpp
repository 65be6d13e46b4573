/*
 * Draws the command-line solver's PDFs with the page code of the plan and label layers. Each
 * writer first sets up an offscreen Qt application, then builds its pages and returns the outcome
 * of the write.
 */
#include "app/BatchPdf.h"

#include <memory>

#include "app/OffscreenGui.h"
#include "plan/LabelPages.h"
#include "plan/PlanPages.h"
#include "report/PlanReport.h"

namespace tresvane {

bool BatchCanWritePdf() { return true; }

namespace {

// Null when the process already has a Qt application, which then serves the drawing.
std::unique_ptr<QGuiApplication> GuiApplication() {
  return OffscreenGuiApplication("tresvane-batch");
}

}  // namespace

FileOutcome WriteBatchPdf(const std::filesystem::path& file, const SolvedFind& found,
                          const std::string& date, const SolvedFind* optimal) {
  // Held until the function returns, because the pages are laid out and drawn while it lives.
  // Destroying it at the end lets the next writer make its own.
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  std::vector<PlanPagesPart> parts = {PagesOf(PlanPagesContent{found, found.report, date})};
  if (optimal != nullptr) {
    parts.push_back(PagesOf(
        PlanPagesContent{*optimal, optimal->report, date, OptimalReportHeading, OptimalPlanTitle}));
  }
  return WritePlanPdf(file, parts, DefaultPageLayout());
}

FileOutcome WriteBatchJobPdf(const std::filesystem::path& file, const Order& order,
                             const OrderPlan& plan, const std::string& date) {
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  return WritePlanPdf(file, PagesOfOrder(order, plan, date), DefaultPageLayout());
}

FileOutcome WriteBatchLabels(const std::filesystem::path& file,
                             const std::vector<LabelText>& labels, LabelLayout layout,
                             const std::string& job_name) {
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  return WriteLabelsPdf(file, labels, layout, job_name);
}

}  // namespace tresvane
