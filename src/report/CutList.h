#pragma once

// The operator's cut list of a plan: one entry per group of bars cut alike, in the order of
// CutOrder.h, and for one bar of each the pieces from the bar's start: the trim, each piece with
// where it starts and ends, the saw cut between one piece and the next, then the offcut. Every
// position is a length from the bar's start, in whole hundredths, so they add up exactly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

struct CutPiece {
  std::size_t part = 0;  // row of Job::parts
  Length start;          // from the bar's start
  Length end;            // start plus the part's length; the next piece starts a saw cut later
  friend bool operator==(const CutPiece&, const CutPiece&) = default;
};

struct CutGroup {
  std::size_t step = 0;  // index into JobPlan::steps
  int stock = 0;         // row of Job::stock
  std::int64_t bars = 0;
  Length length;  // of the bar
  Length trim;    // cut off the bar's start, its saw cut included: where the first starts
  std::vector<CutPiece> pieces;
  Length offcut;          // what one bar leaves, as OffcutOfStep
  bool remnant = false;   // the offcut is kept
  std::int32_t cuts = 0;  // saw cuts in one bar: the trim's, and one after each piece unless it
                          // ends at the bar's end
  friend bool operator==(const CutGroup&, const CutGroup&) = default;
};

struct CutList {
  std::vector<CutGroup> groups;  // in working order; group n is "G n" from 1
  std::int64_t cuts = 0;         // in all bars
  std::int64_t stop_settings = 0;
  std::int64_t plan_order_settings = 0;  // were the groups cut in the plan's order, longest first
  friend bool operator==(const CutList&, const CutList&) = default;
};

CutList CutListOf(const Job& job, const JobPlan& plan);

// A part's name, or its length where it has none; the same for a stock row.
std::string PartLabel(const Job& job, std::size_t part);
std::string StockLabel(const Job& job, int stock);

// One bar of the group in a line: "0 – 10 trim · 10 – 1099 Mullion W3 · cut at 1102 · … ·
// offcut 179.3 (remnant)"; "cut at" is where the next piece starts, past the saw cut.
std::string BarCutLine(const Job& job, const CutGroup& group);

}  // namespace tresvane
