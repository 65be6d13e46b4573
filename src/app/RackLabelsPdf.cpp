/*
 * Draws the labels of rack pieces into a PDF, with a Qt application set up around the drawing.
 */
#include <memory>

#include "app/OffscreenGui.h"
#include "app/RackLabels.h"
#include "plan/LabelPages.h"
#include "report/RackLabels.h"

namespace tresvane {

bool RackCanWriteLabels() { return true; }

FileOutcome WriteRackLabels(const std::filesystem::path& file, const std::vector<RackPiece>& pieces,
                            LabelLayout layout) {
  // Held in a variable so that the application outlives the drawing in the next statement.
  const std::unique_ptr<QGuiApplication> application = OffscreenGuiApplication("tresvane-rack");
  return WriteLabelsPdf(file, RackLabelTexts(pieces), layout, "the rack");
}

}  // namespace tresvane
