/*
 * Turns each rack piece into one label, in the order given, building its lines from top to bottom
 * and reusing the piece's id text as the code.
 */
#include "report/RackLabels.h"

#include <string>

#include "model/Units.h"
#include "report/IsolatedName.h"

namespace tresvane {

std::vector<LabelText> RackLabelTexts(const std::vector<RackPiece>& pieces) {
  std::vector<LabelText> labels;
  for (const RackPiece& p : pieces) {
    // The reference is good only until the next emplace_back, which may move the labels.
    LabelText& label = labels.emplace_back();
    label.kind = LabelText::Kind::Remnant;
    const std::string id = PieceIdText(p.serial);
    label.lines = {id, IsolatedName(p.piece.material), "Length " + ShortText(p.piece.length)};
    if (!p.piece.location.empty()) {
      label.lines.push_back("Location " + IsolatedName(p.piece.location));
    }
    // The day of "2027-01-04T19:54:09Z".
    label.lines.push_back(p.added.substr(0, p.added.find('T')));
    label.code = id;
  }
  return labels;
}

}  // namespace tresvane
