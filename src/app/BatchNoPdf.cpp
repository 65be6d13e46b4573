/*
 * Defines the functions of BatchPdf.h for a build that cannot draw. The writers ignore their
 * arguments, touch no file and return a reason, which Written then prints. A program links this or
 * BatchPdf.cpp, not both, as they define the same functions.
 */
#include "app/BatchPdf.h"

namespace tresvane {

// Built without the window layer: nothing can draw the pages.
bool BatchCanWritePdf() { return false; }

FileOutcome WriteBatchPdf(const std::filesystem::path&, const SolvedFind&, const std::string&,
                          const SolvedFind*) {
  return {false, "this build has no window layer to draw it"};
}

FileOutcome WriteBatchJobPdf(const std::filesystem::path&, const Order&, const OrderPlan&,
                             const std::string&) {
  return {false, "this build has no window layer to draw it"};
}

FileOutcome WriteBatchLabels(const std::filesystem::path&, const std::vector<LabelText>&,
                             LabelLayout, const std::string&) {
  return {false, "this build has no window layer to draw it"};
}

}  // namespace tresvane
