#pragma once

// What the labels of a cut list say: one label per piece, to stick on it as it comes off the
// saw, and one per remnant that goes back on the rack. Labels come in the order they are needed:
// group by group, bar by bar, each bar's pieces from its start and then its remnant.

#include <cstddef>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "report/CutList.h"

namespace tresvane {

struct LabelText {
  enum class Kind { Piece, Remnant };
  Kind kind = Kind::Piece;
  // The lines as printed, the first the headline; every name in them is a run of its own
  // (IsolatedName.h). A piece: the part's name (its length where it has none), "Length 1089"
  // when it has a name, "G2 · bar 3 of 11", "5/14" (the fifth of the fourteen pieces of that
  // part the plan cuts), then the job's name when it has one. A remnant: "Remnant", its length,
  // the stock it is of, the job's name when it has one, and the date.
  std::vector<std::string> lines;
  // What the QR code holds, short so that a small code stays legible at a label printer's
  // 200 dots an inch: the job's name, the part (or "Remnant"), the length and the bar, one a
  // line ("Flats\nMullion W3\n1089\nG2 bar 3/11"; the first empty for a job without a name), each
  // name cut to MaxCodedName bytes.
  std::string code;
  // Where the headline is a part's name: "row 3", its part row, which the label prints beside a
  // name cut short so that two parts never print alike; empty otherwise.
  std::string row;
  // The material of an order the label is of; empty for a plain job. A run of labels starts
  // each material on a sheet of its own.
  std::string material = {};
  friend bool operator==(const LabelText&, const LabelText&) = default;
};

// The most bytes of a name a code holds; a longer one is cut at a character and ends in "…".
inline constexpr std::size_t MaxCodedName = 32;

std::vector<LabelText> LabelTextsOf(const Job& job, const CutList& list, const std::string& date);

// The labels of a material of an order: the material's name on a line of its own before the
// job's (the order's) name, and in the code after the job's name.
std::vector<LabelText> LabelTextsOf(const Job& job, const CutList& list, const std::string& date,
                                    const std::string& material);

// The material of an order as its cut list, labels and pages name it: the material's job
// (JobOfMaterial) under the order's name, which they say beside the material's.
Job MaterialUnderOrder(const Order& order, std::size_t material);

// The labels of every material of the order, material by material; a plain job's as
// LabelTextsOf its job.
std::vector<LabelText> OrderLabelTexts(const Order& order, const OrderPlan& plan,
                                       const std::string& date);

}  // namespace tresvane
