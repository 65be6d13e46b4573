#pragma once

// The pages of a job's plan on paper: the drawing of JobPlanDrawing on as many A4 pages as it
// needs, no step split between two, then the cut list of CutListDrawing on pages of its own, with
// a footer of the job, the page number and the date.

#include <QByteArray>
#include <QPageLayout>
#include <filesystem>
#include <string>

#include "model/FileAccess.h"
#include "model/Job.h"
#include "model/JobPlan.h"

class QPagedPaintDevice;

namespace tresvane {

// Paints every page onto the device and returns how many there were; 0 when it cannot be painted.
int PaintJobPlanPages(QPagedPaintDevice& device, const Job& job, const JobPlan& plan,
                      const std::string& date);

// The pages as the bytes of a PDF file; empty when painting failed.
QByteArray JobPlanPdf(const Job& job, const JobPlan& plan, const std::string& date,
                      const QPageLayout& layout);

// Writes JobPlanPdf to the file, complete or not at all.
FileOutcome WriteJobPlanPdf(const std::filesystem::path& file, const Job& job, const JobPlan& plan,
                            const std::string& date, const QPageLayout& layout);

}  // namespace tresvane
