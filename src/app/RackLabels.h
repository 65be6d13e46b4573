#pragma once

// The labels of the pieces a booking put on the rack, as a PDF; a build without the window
// layer cannot draw them.

#include <filesystem>
#include <vector>

#include "model/FileAccess.h"
#include "model/Rack.h"
#include "report/LabelSheets.h"

namespace tresvane {

bool RackCanWriteLabels();

// Writes a label per piece (report/RackLabels.h) onto the layout's paper, complete or not at all.
FileOutcome WriteRackLabels(const std::filesystem::path& file, const std::vector<RackPiece>& pieces,
                            LabelLayout layout);

}  // namespace tresvane
