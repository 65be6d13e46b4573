#pragma once

// The PDF of the command-line solver: the pages that Save as PDF writes. Only a build with the
// window layer can draw them; without it the solver has no --pdf.

#include <filesystem>
#include <string>

#include "model/FileAccess.h"
#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "model/Plan.h"
#include "report/LabelSheets.h"
#include "report/LabelTexts.h"

namespace tresvane {

bool BatchCanWritePdf();

// Draws the plan and the report of the Find on Qt's offscreen platform and writes the PDF,
// complete or not at all; not ok, with the reason, when it could not be written. With `optimal`,
// the optimal plan and its report follow on pages of their own.
FileOutcome WriteBatchPdf(const std::filesystem::path& file, const SolvedFind& found,
                          const std::string& date, const SolvedFind* optimal = nullptr);

// The plan of an order drawn to scale, material by material, written as a PDF the same way.
FileOutcome WriteBatchJobPdf(const std::filesystem::path& file, const Order& order,
                             const OrderPlan& plan, const std::string& date);

// The labels on the paper of the layout, written as a PDF the same way, titled by the job's name.
FileOutcome WriteBatchLabels(const std::filesystem::path& file,
                             const std::vector<LabelText>& labels, LabelLayout layout,
                             const std::string& job_name);

}  // namespace tresvane
