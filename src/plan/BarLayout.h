#pragma once

// Where the parts of one bar of a step stand when it is drawn to scale: its pieces, the saw cuts
// between them and its offcut. A piece too narrow for its length to be written in it does not
// get a box of its own; its run of equal pieces becomes one block that says "4218 × 14.8", so a
// bar of thousands of pieces is a few blocks and never a smear of outlines. Every saw cut stays
// seen at least as a hair line, and an offcut at least as a sliver, however small to scale.

#include <QString>
#include <cstdint>
#include <vector>

#include "model/Plan.h"

class QFontMetricsF;

namespace tresvane {

struct BarPart {
  enum class Kind { Piece, Run, Offcut };
  Kind kind = Kind::Piece;
  int row = 0;             // 1-based cutting row of a piece or a run; 0 for the offcut
  std::int32_t count = 0;  // pieces in it; 0 for the offcut
  double left = 0;         // device pixels from the bar's left end
  double width = 0;
  // Inside a run: the distance from one piece to the next where it is wide enough to mark each
  // cut between them, else 0.
  double mark_pitch = 0;
  double mark_width = 0;   // of each such mark
  QString label;           // written in the part; empty when it has no room
  double label_width = 0;  // of the label in its face
  double right() const { return left + width; }
};

// Sizes of the marks, in device pixels.
struct BarMarks {
  double hair = 1;        // the thinnest saw cut shown
  double label_pad = 3;   // room beside a label inside its part
  double min_part = 2;    // the narrowest piece or run shown
  double min_offcut = 3;  // the narrowest offcut shown
  double min_pitch = 3;   // the narrowest piece of a run whose cuts are still marked
};

// One bar of the step, `width` device pixels long at `scale` pixels per unit of length; labels
// measured with `label_font`. Parts stand in cutting order, left to right, and never overlap:
// `order` holds the 0-based cutting rows as they are cut from the bar's start (those of the cut
// list), and rows it leaves out follow in row order; empty, the rows stand in row order.
std::vector<BarPart> LayOutBar(const Problem& problem, const PlanStep& step, double width,
                               double scale, const QFontMetricsF& label_font, const BarMarks& marks,
                               const std::vector<std::size_t>& order = {});

}  // namespace tresvane
