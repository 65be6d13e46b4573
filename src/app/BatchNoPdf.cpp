#include "app/BatchPdf.h"

namespace tresvane {

// Built without the window layer: nothing can draw the pages.
bool BatchCanWritePdf() { return false; }

bool WriteBatchPdf(const std::filesystem::path&, const SolvedFind&, const std::string&) {
  return false;
}

}  // namespace tresvane
