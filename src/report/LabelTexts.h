#pragma once

// What the labels of a cut list say: one label per piece, to stick on it as it comes off the
// saw, and one per remnant that goes back on the rack. Labels come in the order they are needed:
// group by group, bar by bar, each bar's pieces from its start and then its remnant.

#include <string>
#include <vector>

#include "model/Job.h"
#include "report/CutList.h"

namespace tresvane {

struct LabelText {
  enum class Kind { Piece, Remnant };
  Kind kind = Kind::Piece;
  // The lines as printed, the first the headline. A piece: the part's name (its length where it
  // has none), "Length 1089" when it has a name, "G2 · bar 3 of 11", "5/14" (the fifth of the
  // fourteen pieces of that part the plan cuts), then the job's name when it has one. A remnant:
  // "Remnant", its length, the stock it is of, the job's name when it has one, and the date.
  std::vector<std::string> lines;
  friend bool operator==(const LabelText&, const LabelText&) = default;
};

std::vector<LabelText> LabelTextsOf(const Job& job, const CutList& list, const std::string& date);

// What the label's QR code holds: its lines, one a line.
std::string LabelCode(const LabelText& label);

}  // namespace tresvane
