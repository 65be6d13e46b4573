#pragma once

// A problem in whole numbers: lengths in hundredths, prices in cents. Every entry has at most
// two decimals, so nothing is rounded away, and a fit is decided without floating error.

#include <cstdint>
#include <vector>

#include "model/Plan.h"

namespace tresvane::optimum {

struct IntegerJob {
  // Stock rows a schedule may use; `row` is the 0-based row of Problem::stock.
  struct Stock {
    int row = 0;
    std::int64_t length = 0;  // hundredths
    std::int64_t value = 0;   // what one bar adds to the objective: cents (A), hundredths (B)
  };
  // Cutting rows with pieces asked for; `row` is the 0-based row of Problem::cuts.
  struct Cut {
    int row = 0;
    std::int64_t length = 0;  // hundredths
    std::int64_t quantity = 0;
  };
  std::vector<Stock> stock;
  std::vector<Cut> cuts;
  std::int64_t saw = 0;   // hundredths
  std::int64_t step = 1;  // every schedule's value is a multiple of this (gcd of the values)
};

// Pieces of one bar: counts per IntegerJob cut, and the stock index (into IntegerJob::stock).
struct Pattern {
  int stock = 0;
  std::vector<std::int64_t> counts;
  friend bool operator==(const Pattern&, const Pattern&) = default;
  friend auto operator<=>(const Pattern&, const Pattern&) = default;
};

// Bars cut alike: a pattern and how many bars.
struct Column {
  Pattern pattern;
  std::int64_t bars = 0;
};

// Under Method A rows without a price are left out (they cannot be priced); rows that hold no
// piece at all are left out either way.
IntegerJob MakeIntegerJob(const Problem& problem, Method method);

// The saw cut falls between pieces: sum c·(l + k) ≤ L + k for a bar that holds any piece.
inline std::int64_t Capacity(const IntegerJob& job, int stock) {
  return job.stock[static_cast<std::size_t>(stock)].length + job.saw;
}
inline std::int64_t Width(const IntegerJob& job, int cut) {
  return job.cuts[static_cast<std::size_t>(cut)].length + job.saw;
}
bool Fits(const IntegerJob& job, const Pattern& pattern);
std::int64_t PiecesLength(const IntegerJob& job, const Pattern& pattern);  // sum c·l

// A pattern as a column of the cut rows' matrix: the rows it holds pieces of (cut indices) and
// its counts there, as the solvers' addColumn and appendCol take them.
struct SparseColumn {
  std::vector<int> rows;
  std::vector<double> elements;
};
SparseColumn SparseColumnOf(const Pattern& pattern);

// The greedy plan as columns of the job; steps on rows the job leaves out are dropped (it has
// none when the greedy plan is a valid schedule of the problem).
std::vector<Column> ColumnsOfPlan(const IntegerJob& job, const Plan& plan);

std::int64_t ValueOf(const IntegerJob& job, const std::vector<Column>& columns);

}  // namespace tresvane::optimum
