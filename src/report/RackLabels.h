#pragma once

// The labels of pieces that come on the rack, to stick on each so that a scanner finds it again:
// its id large, then its material, length, location and the day it came; the QR code holds the
// id alone, short enough for a small code at a label printer's 200 dots an inch.

#include <vector>

#include "model/Rack.h"
#include "report/LabelTexts.h"

namespace tresvane {

// A remnant's label per piece, in the order given: "R000123", the material, "Length 1500",
// "Location Bay 2" (left out when it has none) and the day it was added ("2027-01-04"). The
// labels share their sheets whatever their material.
std::vector<LabelText> RackLabelTexts(const std::vector<RackPiece>& pieces);

}  // namespace tresvane
