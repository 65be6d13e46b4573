#pragma once

// A cutting job of any size as a value: stock rows to cut from (bars to buy, or bars on hand),
// part rows to cut, and the settings of the cut. The main window's problem is the small job that
// JobOfProblem (model/PlanAsJob.h) makes of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Method.h"
#include "model/Units.h"

namespace tresvane {

struct StockRow {
  Length length;                        // 0.01 to 99999.99
  std::optional<Money> price;           // Method A needs every row priced
  std::optional<std::int32_t> on_hand;  // bars there are; none: as many as needed
  std::string name;                     // optional, UTF-8
  // The ids of the rack's pieces the row stands for, one for each bar on hand; empty for a row
  // of bars to buy or of bars on hand that are not on the rack.
  std::vector<std::string> rack = {};
  friend bool operator==(const StockRow&, const StockRow&) = default;
};

struct PartRow {
  Length length;              // 0.01 to 99999.99
  std::int32_t quantity = 0;  // 1 to 999999
  std::string name;           // optional, UTF-8, e.g. "Mullion W3"
  friend bool operator==(const PartRow&, const PartRow&) = default;
};

// The length cut off each end of every bar, its saw cut included.
struct Trim {
  Length start;
  Length end;
  friend bool operator==(const Trim&, const Trim&) = default;
};

struct Job {
  std::string name;
  Method method = Method::A;  // A: least cost of the bars used; B: least length used
  Length saw_cut;
  Trim trim;
  // An offcut at least this long is a remnant the workshop keeps; a shorter one is scrap. 0: every
  // offcut is scrap.
  Length min_offcut;
  // The seconds the search for the best plan may take; none: the program's own default.
  std::optional<double> time_limit;
  std::vector<StockRow> stock;
  std::vector<PartRow> parts;
  friend bool operator==(const Job&, const Job&) = default;
};

}  // namespace tresvane
