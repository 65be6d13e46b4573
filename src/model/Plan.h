#pragma once

// A solved problem as a value: the problem as the last Find validated it and the schedule it
// produced. What draws, prints, exports or improves a schedule takes these values and never reads
// a printed report back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tresvane {

enum class Method : std::uint8_t { A, B };

struct ProblemStock {
  float Length = 0;
  float Price = 0;  // 0 means no price is known
  friend bool operator==(const ProblemStock&, const ProblemStock&) = default;
};

struct ProblemCut {
  float Length = 0;
  std::int32_t Quantity = 0;  // pieces asked for
  friend bool operator==(const ProblemCut&, const ProblemCut&) = default;
};

// The rows in the order the Find took them (sorted, or the better order of the Advanced search).
struct Problem {
  std::vector<ProblemStock> stock;
  std::vector<ProblemCut> cuts;
  float saw_cut = 0;  // width of the saw cut in the length unit; 0 takes no material
  friend bool operator==(const Problem&, const Problem&) = default;
};

// Bars of one standard row all cut alike.
struct PlanStep {
  int standard_row = 0;  // 1-based row of Problem::stock
  std::int32_t bars = 0;
  std::vector<std::int32_t> pieces;  // pieces of one bar, one count per row of Problem::cuts
  float waste = 0;                   // of one bar: what is not in pieces, two decimals
  friend bool operator==(const PlanStep&, const PlanStep&) = default;
};

// The figures of the report's footer, rounded to two decimals.
struct PlanTotals {
  double cost = 0;
  double length_bought = 0;
  double material_waste = 0;
  double material_waste_percent = 0;
  double money_waste = 0;
  double money_waste_percent = 0;
  friend bool operator==(const PlanTotals&, const PlanTotals&) = default;
};

struct Plan {
  Method method = Method::A;
  bool advanced = false;        // the Advanced search ran for it
  bool priced = false;          // the money figures mean something (Method A, or every row priced)
  std::vector<PlanStep> steps;  // in the order the solve took them
  PlanTotals totals;
  std::string reference;  // the reference note, empty when there is none
  friend bool operator==(const Plan&, const Plan&) = default;
};

struct SolvedFind {
  Problem problem;
  Plan plan;
  friend bool operator==(const SolvedFind&, const SolvedFind&) = default;
};

// Bars to buy of each stock row (index 0 is row 1): the sum of the bars of its steps.
std::vector<std::int32_t> BarsToBuy(const Problem& problem, const Plan& plan);

}  // namespace tresvane
