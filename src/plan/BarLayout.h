#pragma once

// Where the parts of one bar of a step stand when it is drawn to scale: its trims, its pieces,
// the saw cuts between them and its offcut. A piece too narrow to be drawn on its own joins the
// run of its equal pieces as one block that says "4218 × 14.8", so a bar of thousands of pieces
// is a few blocks and never a smear of outlines. Where the marks ask for it, every saw cut stays
// seen at least as a hair line, and every part at least as a sliver, however small to scale.

#include <QString>
#include <cstdint>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"

class QFontMetricsF;

namespace tresvane {

struct BarPart {
  enum class Kind { Trim, Piece, Run, Offcut };
  Kind kind = Kind::Piece;
  std::size_t part = 0;    // 0-based part row of a piece or a run
  std::int32_t count = 0;  // pieces in it; 0 for a trim or the offcut
  double left = 0;         // device pixels from the bar's left end
  double width = 0;
  // Inside a run: the distance from one piece to the next where it is wide enough to mark each
  // cut between them, else 0.
  double mark_pitch = 0;
  double mark_width = 0;   // of each such mark
  QString label;           // written in the part; empty when it has no room
  double label_width = 0;  // of the label in its face
  bool kept = false;       // an offcut long enough to keep as a remnant
  double right() const { return left + width; }
};

// Sizes of the marks and what a part says, in device pixels.
struct BarMarks {
  double hair = 0;        // the thinnest saw cut shown; 0: every cut to scale
  double label_pad = 3;   // room beside a label inside its part
  double min_part = 0;    // the narrowest piece or run shown
  double min_offcut = 0;  // the narrowest offcut shown
  double min_pitch = 0;   // the narrowest piece of a run whose cuts are still marked; 0: none
  // A piece narrower than this goes into a run; 0: a piece goes into a run where its length does
  // not fit in it, unless it is the only one.
  double narrow = 0;
  bool names = false;  // a piece says its part's name too, where it fits
  // The offcut says its length, and whether it is kept, where it fits; else the drawing places
  // its length itself.
  bool offcut_label = true;
  QString (*length_text)(double) = nullptr;
};

// One bar of the step at `scale` pixels per unit of length, leaving `offcut` past its last cut;
// labels measured with `label_font`. Parts stand in cutting order, left to right, and never
// overlap: `order` holds the 0-based part rows as they are cut from the bar's start (those of the
// cut list), and rows it leaves out follow in row order.
std::vector<BarPart> LayOutBar(const Job& job, const JobStep& step, double offcut, double scale,
                               const QFontMetricsF& label_font, const BarMarks& marks,
                               const std::vector<std::size_t>& order);

}  // namespace tresvane
