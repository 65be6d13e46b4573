#pragma once

// The pages that Print and Save as PDF put on paper: the cutting plan on as many pages as it
// needs, no step split between two, then the report in a fixed-pitch face sized so its table fits
// the page width, then the operator's cut list of the plan on pages of its own; a footer with the
// page number and the date on every page.

#include <QByteArray>
#include <QPageLayout>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FileAccess.h"
#include "model/Plan.h"

class QPagedPaintDevice;

namespace tresvane {

struct PlanPagesContent {
  std::optional<SolvedFind> find;   // no plan: the report pages alone
  std::vector<std::string> report;  // the lines of "last.sol"
  std::string date;                 // for the footer, such as "18-Dec-2026"
  std::string report_heading = "Report (last.sol)";
  std::string plan_title = "Cutting plan";
};

// A4 portrait with margins of 15 mm.
QPageLayout DefaultPageLayout();

// Paints every page onto the device (a printer or a PDF writer) and returns how many there were;
// 0 when the device cannot be painted on.
int PaintPlanPages(QPagedPaintDevice& device, const PlanPagesContent& content);
// Several parts one after another, each from a new page, the pages numbered through.
int PaintPlanPages(QPagedPaintDevice& device, const std::vector<PlanPagesContent>& parts);

// The same pages as the bytes of a PDF file in the given layout; empty when painting failed.
QByteArray PlanPdf(const PlanPagesContent& content, const QPageLayout& layout);
QByteArray PlanPdf(const std::vector<PlanPagesContent>& parts, const QPageLayout& layout);

// Writes PlanPdf to the file, complete or not at all; not ok, with the reason, when nothing
// could be written (the pages could not be drawn, or the file's own reason).
FileOutcome WritePlanPdf(const std::filesystem::path& file, const PlanPagesContent& content,
                         const QPageLayout& layout);
FileOutcome WritePlanPdf(const std::filesystem::path& file,
                         const std::vector<PlanPagesContent>& parts, const QPageLayout& layout);

}  // namespace tresvane
