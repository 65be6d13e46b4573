#include "app/RackLabels.h"

namespace tresvane {

// Built without the window layer: nothing can draw the labels.
bool RackCanWriteLabels() { return false; }

FileOutcome WriteRackLabels(const std::filesystem::path&, const std::vector<RackPiece>&,
                            LabelLayout) {
  return {false, "this build has no window layer to draw it"};
}

}  // namespace tresvane
