#pragma once

// The pages of a job's plan on paper: the drawing of JobPlanDrawing on as many A4 pages as it
// needs, no step split between two, then the cut list of CutListDrawing on pages of its own, with
// a footer of the job, the page number and the date.

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <string>

#include "model/FileAccess.h"
#include "model/Job.h"
#include "model/JobPlan.h"
#include "plan/CutListDrawing.h"

class QPagedPaintDevice;

namespace tresvane {

class JobPlanDrawing;

// The drawing's blocks on pages of the given height, where each stands on its page: no block
// split, a stock row's heading with its first step and again above its steps on a new page, and
// the last step with the key and the totals, so that no page holds only those.
std::vector<std::vector<PlacedBlock>> JobPlanPageBlocks(const JobPlanDrawing& drawing,
                                                        double height);

// The title of the plan's document: the job's name, "Cutting plan" for a job without one.
QString JobPlanTitle(const Job& job);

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
