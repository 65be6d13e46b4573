#pragma once

// A job in whole numbers: lengths in hundredths, prices in cents. Every entry has at most two
// decimals, so nothing is rounded away, and a fit is decided without floating error.

#include <compare>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/Job.h"

namespace tresvane::optimum {

struct IntegerJob {
  // Stock rows a schedule may use; `row` is the 0-based row of Job::stock.
  struct Stock {
    int row = 0;
    std::int64_t length = 0;    // hundredths: the bar bought
    std::int64_t usable = 0;    // hundredths: between its trims
    std::int64_t value = 0;     // what one bar adds to the objective: cents (A), hundredths (B)
    std::int64_t on_hand = -1;  // bars there are; negative: as many as needed
    std::int64_t at_least = 0;  // bars a schedule must use (a branch of the search over counts)
  };
  // Part rows with pieces asked for; `row` is the 0-based row of Job::parts.
  struct Cut {
    int row = 0;
    std::int64_t length = 0;  // hundredths
    std::int64_t quantity = 0;
  };
  std::vector<Stock> stock;
  std::vector<Cut> cuts;
  std::int64_t saw = 0;   // hundredths
  std::int64_t step = 1;  // every schedule's value is a multiple of this (gcd of the values)
  // Where the stock may fall short: what each piece left uncut adds to the value (in the job's
  // units, a multiple of `step`). Empty: every piece is cut.
  std::vector<std::int64_t> uncut_value;
  // With pieces left uncut: at most this length of them, in hundredths; negative: no limit.
  std::int64_t most_uncut = -1;
};

inline bool MayLeaveUncut(const IntegerJob& job) { return !job.uncut_value.empty(); }

// Pieces of one cut in a bar: the IntegerJob cut and how many.
struct PieceCount {
  int cut = 0;
  std::int64_t count = 0;
  friend bool operator==(const PieceCount&, const PieceCount&) = default;
};

// Pieces of one bar and the stock index (into IntegerJob::stock). A bar holds a few of thousands
// of cuts, so a pattern keeps only the cuts it holds: by cut, no count of 0 (PatternOf makes that
// form, which equality and hashing rely on).
struct Pattern {
  int stock = 0;
  std::vector<PieceCount> pieces;
  // Pieces of the cut in one bar; 0 for a cut it does not hold.
  std::int64_t CountOf(int cut) const;
  friend bool operator==(const Pattern&, const Pattern&) = default;
  // By stock, then as the counts of every cut in turn compare (zeros included): an order that
  // does not hang on which cuts a pattern leaves out.
  friend std::strong_ordering operator<=>(const Pattern& a, const Pattern& b);
};

// The pattern of these pieces: by cut, counts of one cut added, counts of 0 left out.
Pattern PatternOf(int stock, std::vector<PieceCount> pieces);
// The pattern of one count per cut.
Pattern PatternOfCounts(int stock, std::span<const std::int64_t> counts);

struct PatternHash {
  std::size_t operator()(const Pattern& pattern) const noexcept;
};
using PatternSet = std::unordered_set<Pattern, PatternHash>;
template <typename Value>
using PatternMap = std::unordered_map<Pattern, Value, PatternHash>;

// The patterns of a vector hashed by their place in it, to find one again without a copy of each:
// a search holds tens of thousands. The vector must outlive the index and grow only through it.
class PatternIndex {
 public:
  explicit PatternIndex(std::vector<Pattern>& patterns);
  // The place of the pattern in the vector, appended there when new (then true).
  std::pair<std::size_t, bool> Insert(const Pattern& pattern);

 private:
  struct Hash {
    const std::vector<Pattern>* patterns;
    std::size_t operator()(std::size_t j) const noexcept { return PatternHash{}((*patterns)[j]); }
  };
  struct Equal {
    const std::vector<Pattern>* patterns;
    bool operator()(std::size_t a, std::size_t b) const { return (*patterns)[a] == (*patterns)[b]; }
  };
  std::vector<Pattern>& patterns_;
  std::unordered_set<std::size_t, Hash, Equal> places_;
};

// Bars cut alike: a pattern and how many bars.
struct Column {
  Pattern pattern;
  std::int64_t bars = 0;
};

// Under Method A rows without a price are left out (they cannot be priced); rows that hold no
// piece at all, and rows with no bar on hand, are left out either way.
IntegerJob MakeIntegerJob(const Job& job);

// The saw cut falls between pieces: sum c·(l + k) ≤ U + k for a bar that holds any piece, U the
// bar's length between its trims.
inline std::int64_t Capacity(const IntegerJob& job, int stock) {
  return job.stock[static_cast<std::size_t>(stock)].usable + job.saw;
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

// Pieces of each cut the columns leave uncut (0 where they cut as many or more).
std::vector<std::int64_t> UncutOf(const IntegerJob& job, const std::vector<Column>& columns);

// The bars' value, and the value of the pieces left uncut where the job allows that.
std::int64_t ValueOf(const IntegerJob& job, const std::vector<Column>& columns);

// The columns cut at least every piece, or leave uncut only what the job allows; and no stock row
// is used beyond its bars on hand.
bool Admissible(const IntegerJob& job, const std::vector<Column>& columns);

}  // namespace tresvane::optimum
